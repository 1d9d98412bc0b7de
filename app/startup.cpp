// The start-up order: the model is ready before the window exists, the
// first paint already shows the empty list, and the command-line file is
// opened by a synchronous WM_INITDIALOG once the scroll bar is set up.
#include "app/startup.h"

#include "app/main_window.h"
#include "app/selection.h"
#include "app/shell_state.h"
#include "app/view_state.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/session.h"
#include "platform/platform.h"
#include "resources/resource_ids.h"

#include <cstdio>

int StartApplication(const char* commandLine) {
    Korvane.AppReady = 0;
    CommandBusy = 0;
    PressPending = 0;
    std::snprintf(CommandLineFile, sizeof CommandLineFile, "%s", commandLine ? commandLine : "");
    LoadStringResource(TitleStringId, WindowTitle, ResourceTextSize);
    LoadStringResource(ClassNameStringId, WindowClassName, ResourceTextSize);
    RegisterWindowClass(WindowClassName, MainWindowProcedure, MainMenuId, ClassIconId, SmallIconId);
    InitialiseModel();
    MainWindow = CreateMainWindow(WindowClassName, WindowTitle, 10, 10, 950, 730);
    if (MainWindow == nullptr)
        return 0;
    ShowWindow(MainWindow);
    UpdateWindow(MainWindow);
    TopIndex = 0;
    ScrollToRecord(0);
    SendMessage(MainWindow, WM_INITDIALOG, 0, 0);
    LoadAccelerators(MainWindow, AcceleratorTableId);
    return 1;
}
