// A small window procedure and dialog procedure that log the messages they
// receive, and a fixture that starts the window system and makes a fresh
// main window from the real resources for each test.
#pragma once

#include "platform/testing.h"
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Messages as short lines: "command 104 0", "vscroll 1 0", "destroy", ...
std::vector<std::string>& MainLog();
// Dialog messages: "init", "1072 setfocus", "1073 clicked", ...
std::vector<std::string>& DialogLog();

// What the test dialog procedure does besides logging.
struct DialogBehaviour {
    bool buttonsEnd = true;       // a button click ends the dialog with the button's id
    bool initReturnsTrue = false; // WM_INITDIALOG returns TRUE (focus to the first tab stop)
    bool initClearsFocus = true;  // WM_INITDIALOG calls SetFocus on the dialog
    int initEditId = 0;           // WM_INITDIALOG sets this edit's text to initText
    const char* initText = "";
};
DialogBehaviour& Behaviour();
// The exit code the test window procedure posts on its next paint (0: none).
int& QuitOnPaint();

Result LoggingWindowProcedure(Window* window, unsigned message, WParam w, LParam l);
Result LoggingDialogProcedure(Window* dialog, unsigned message, WParam w, LParam l);

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    Window* main = nullptr;
};
