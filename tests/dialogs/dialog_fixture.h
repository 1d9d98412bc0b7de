// The fixture of the dialog suites: a started window system, one owner main
// window for the whole program, a freshly initialised model per test, and
// small helpers for what a user does in a dialog.
#pragma once

#include "model/entry.h"
#include "platform/testing.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <string>

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    // Fails the test when a dialog opened unexpectedly or a script was left over.
    void TearDown() override;

    Window* Owner();
};

// Clicks into the field and types text behind what it holds.
void TypeInto(Window* dialog, int id, const std::string& text);
// Clicks into the field, selects its text and types over it.
void ReplaceText(Window* dialog, int id, const std::string& text);
std::string Text(Window* dialog, int id);

// Puts n live Pulse entries of width 0.1 us at the given start times into the table.
void FillTable(const double* startTimes, int n);
