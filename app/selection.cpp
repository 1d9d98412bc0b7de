// Click handling. Hot-spot commands are sent to the main window and pass the
// command guard like the menu items of the same identifier. The type label
// acts on its release, so pressing it and moving away opens nothing.
#include "app/selection.h"

#include "app/list_columns.h"
#include "app/shell_state.h"
#include "app/view_state.h"
#include "model/entry_table.h"
#include "model/list_text.h"
#include "platform/platform.h"
#include "resources/resource_ids.h"

int PressPending;

namespace {

constexpr unsigned DescriptionBottom = 100; // pixels: text lines 0 to 4

// The key data of Alt+T's WM_SYSCHAR: repeat count 1 (bits 0-15), the T
// key's scan code 0x14 (bits 16-23) and Alt held (bit 29).
constexpr LParam AltTKeyData = (1u << 29) | (0x14u << 16) | 1u;
static_assert(AltTKeyData == 0x20140001, "the key data the keyboard sends for Alt+T");

void SendCommand(int command) {
    SendMessage(MainWindow, WM_COMMAND, command, 0);
}

// Alt+T as the keyboard sends it, so default processing opens the Type menu.
void OpenTypeMenu() {
    SendMessage(MainWindow, WM_SYSCHAR, 't', AltTKeyData);
}

// Step shared by the type labels of the description and of the selected line.
int TypeLabel(int press) {
    if (press == 0 && PressPending != 0) {
        PressPending = 0;
        OpenTypeMenu();
    } else {
        PressPending = press;
    }
    return 0;
}

int TypeCommandOf(int type) {
    switch (type) {
    case ModeS56:
        return CmdModeS56;
    case Atcrbs:
        return CmdAtcrbs;
    case ModeS112:
        return CmdModeS112;
    case Pulse:
        return CmdPulse;
    default:
        return 0;
    }
}

int SendHotSpot(int command) {
    PressPending = 0;
    if (command != 0)
        SendCommand(command);
    return 0;
}

int DescriptionHotSpot(unsigned x, unsigned y) {
    if (y < 20)
        return x < 175 ? CmdDelay : x < 725 ? CmdRepeatTiming : 0;
    if (y < 40)
        return x < 250 ? CmdAmplitude : 0;
    if (x < 100 || x >= 725)
        return 0;
    int type = Korvane.EditTarget->type;
    if ((type == Atcrbs && y >= 80) || (type == Pulse && y >= 60))
        return 0;
    return TypeCommandOf(type);
}

int ClickDescription(unsigned x, unsigned y, int press) {
    if (y >= 40 && y < 60 && x >= static_cast<unsigned>(ListColumnPixels[SummaryColumn].x)) {
        PressPending = 0;
        if (press != 0)
            SendCommand(CmdChassisNumber);
        return 0;
    }
    if (Korvane.SelectedRecord != 0) {
        // Leaving a record copies it into the template, so the next batch
        // starts from the record last selected.
        PressPending = 0;
        if (press == 0)
            return 0;
        Korvane.EntryTemplate = *Korvane.EditTarget;
        Korvane.SelectedRecord = 0;
        Korvane.EditTarget = &Korvane.EntryTemplate;
        return 1;
    }
    if (y >= 40 && y < 60 && x < 75)
        return TypeLabel(press);
    if (press == 0) {
        PressPending = 0;
        return 0;
    }
    return SendHotSpot(DescriptionHotSpot(x, y));
}

bool InColumn(unsigned x, int column) {
    int at = static_cast<int>(x);
    return at >= ListColumnPixels[column].x && at < ListColumnPixels[column].end;
}

int EntryHotSpot(unsigned x, bool firstLine) {
    int at = static_cast<int>(x);
    if (firstLine && InColumn(x, StartColumn))
        return CmdDelay;
    if (firstLine && InColumn(x, AmplitudeColumn))
        return CmdAmplitude;
    if ((firstLine && at >= ListColumnPixels[SettingsColumn].x) ||
        (!firstLine && at >= ListColumnPixels[DroppedBitsColumn].x))
        return TypeCommandOf(Korvane.EditTarget->type);
    return 0;
}

const LineMapSlot* SlotAt(unsigned y) {
    for (const LineMapSlot& s : LineMap) {
        int py = static_cast<int>(y);
        if (s.record != 0 && s.top < py && py < s.bottom)
            return &s;
    }
    return nullptr;
}

int ClickEntries(unsigned x, unsigned y, int press) {
    const LineMapSlot* s = SlotAt(y);
    if (s == nullptr) {
        PressPending = 0;
        return 0;
    }
    if (s->record != Korvane.SelectedRecord) {
        if (press == 0) {
            PressPending = 0;
            return 0;
        }
        Korvane.SelectedRecord = s->record;
        Korvane.EditTarget = Korvane.EntryTable[s->record - 1];
        return 1;
    }
    bool firstLine = static_cast<int>(y) < s->top + 20;
    if (firstLine && InColumn(x, TypeColumn))
        return TypeLabel(press);
    if (press == 0) {
        PressPending = 0;
        return 0;
    }
    return SendHotSpot(EntryHotSpot(x, firstLine));
}

} // namespace

int Click(unsigned x, unsigned y, int press) {
    if (y < DescriptionBottom)
        return ClickDescription(x, y, press);
    return ClickEntries(x, y, press);
}
