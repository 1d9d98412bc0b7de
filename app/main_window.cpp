// The main window procedure and the commands it carries out. Each command
// runs one operation under the CommandBusy guard; after a nonzero result the
// window decides the edited entry's type, the modified flag and the repaint.
#include "app/main_window.h"

#include "app/chassis_count.h"
#include "app/file_commands.h"
#include "app/list_view.h"
#include "app/record_commands.h"
#include "app/scrolling.h"
#include "app/selection.h"
#include "app/shared_dialogs.h"
#include "app/shell_state.h"
#include "dialogs/configuration.h"
#include "model/entry_table.h"
#include "model/session.h"
#include "resources/resource_ids.h"

namespace {

// The type commands: each runs its configuration dialog, then switches the
// edited entry to that type, so one command both edits and chooses a type.
struct TypeCommand {
    int command;
    int (*configure)(Window* owner);
    TransmissionType type;
};

const TypeCommand TypeCommands[] = {
    {CmdModeS112, ConfigureModeS112, ModeS112},
    {CmdModeS56, ConfigureModeS56, ModeS56},
    {CmdAtcrbs, ConfigureAtcrbs, Atcrbs},
    {CmdPulse, ConfigurePulseWidth, Pulse},
};

bool RunTypeCommand(Window* window, int command) {
    for (const TypeCommand& c : TypeCommands) {
        if (c.command != command)
            continue;
        if (c.configure(window) != 0) {
            Korvane.EditTarget->type = c.type;
            MarkModifiedIfRecord();
            Repaint();
        }
        return true;
    }
    return false;
}

void AfterCreateEntries() {
    if (Korvane.SelectedRecord != 0) {
        Korvane.EditTarget = &Korvane.EntryTemplate;
        Korvane.SelectedRecord = 0;
    }
    UpdateScrollBar();
    Korvane.ModifiedFlag = 1;
    Repaint();
}

// A list that became empty counts as saved: Save refuses an empty list anyway.
// The scroll bar follows the shorter list at once.
void AfterDeletion() {
    Korvane.ModifiedFlag = Korvane.EntryCount;
    UpdateScrollBar();
    Repaint();
}

// Carries out one command; false when the identifier is not a command of the table.
bool RunCommand(Window* window, int command) {
    switch (command) {
    case CmdAbout:
        ShowAbout(window);
        return true;
    case CmdExit:
        // The same question as the close box: a slip onto Exit loses nothing.
        if (SettleUnsavedChanges(window) != 0)
            DestroyWindow(window);
        return true;
    case CmdOpen:
        if (OpenEntryFile(window, nullptr) != 0) {
            UpdateScrollBar();
            Repaint();
        }
        return true;
    case CmdSave:
        SaveEntryFile(window);
        return true;
    case CmdChassisNumber:
        if (ChassisCount(window) != 0)
            Repaint();
        return true;
    case CmdDelay:
    case CmdAmplitude:
        if ((command == CmdDelay ? SetPosition(window) : ConfigureAmplitude(window)) != 0) {
            MarkModifiedIfRecord();
            Repaint();
        }
        return true;
    case CmdCreateEntries:
        if (CreateEntries(window) != 0)
            AfterCreateEntries();
        return true;
    case CmdRepeatTiming:
        if (ConfigureTiming(window) != 0)
            Repaint();
        return true;
    case CmdGoToRecord:
        if (GoToRecord(window) != 0)
            Repaint();
        return true;
    case CmdDelete:
        if (DeleteRecords(Korvane.SelectedRecord, Korvane.SelectedRecord) != 0) {
            Korvane.SelectedRecord = 0;
            Korvane.EditTarget = &Korvane.EntryTemplate;
            AfterDeletion();
        }
        return true;
    case CmdMultipleDelete:
        if (MultipleDelete(window) != 0)
            AfterDeletion();
        return true;
    default:
        return RunTypeCommand(window, command);
    }
}

// The close box, the system menu's Close and Alt+F4 (and File > Exit): asks
// about unsaved changes until they are saved or the user says No; Cancel
// keeps the window.
Result CloseQuestion(Window* window, unsigned message, WParam w, LParam l) {
    if (SettleUnsavedChanges(window) == 0)
        return 0;
    return DefWindowProc(window, message, w, l);
}

// The start-up open of the file named on the command line.
void OpenCommandLineFile(Window* window) {
    CommandBusy = 1;
    if (CommandLineFile[0] != '\0' && OpenEntryFile(window, CommandLineFile) != 0) {
        UpdateScrollBar();
        Repaint();
    }
    CommandLineFile[0] = '\0';
    CommandBusy = 0;
}

Result Command(Window* window, unsigned message, WParam w, LParam l) {
    if (CommandBusy == 1 || Korvane.AppReady == 0)
        return 0;
    CommandBusy = 1;
    bool known = RunCommand(window, static_cast<int>(LoWord(w)));
    CommandBusy = 0;
    return known ? 0 : DefWindowProc(window, message, w, l);
}

void Paint(Window* window) {
    PaintContext* context = BeginPaint(window);
    if (Korvane.AppReady == 1)
        PaintListView(context);
    EndPaint(window, context);
}

} // namespace

void MarkModifiedIfRecord() {
    if (Korvane.EditTarget != &Korvane.EntryTemplate)
        Korvane.ModifiedFlag = 1;
}

Result MainWindowProcedure(Window* window, unsigned message, WParam w, LParam l) {
    switch (message) {
    case WM_PAINT:
        Paint(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        if (w == VK_DELETE)
            SendMessage(window, WM_COMMAND, CmdDelete, 0);
        return 0;
    case WM_INITDIALOG:
        OpenCommandLineFile(window);
        return 0;
    case WM_SYSCOMMAND:
        if ((w & 0xFFF0) == SC_CLOSE)
            return CloseQuestion(window, message, w, l);
        return DefWindowProc(window, message, w, l);
    case WM_VSCROLL:
        VerticalScroll(window, w);
        return 0;
    case WM_MOUSEWHEEL:
        WheelScroll(w);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (Click(LoWord(static_cast<WParam>(l)), HiWord(static_cast<WParam>(l)),
                  message == WM_LBUTTONDOWN) != 0)
            Repaint();
        return 0;
    case WM_COMMAND:
        return Command(window, message, w, l);
    default:
        return DefWindowProc(window, message, w, l);
    }
}
