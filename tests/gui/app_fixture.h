// The fixture of the GUI tests: starts the real application on the offscreen
// platform, makes entry files to open, answers the message dialog, and reads
// back what the window painted.
#pragma once

#include "model/entry.h"
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An entry as a created record would be: the start-up template's settings,
// the given type, start time and level.
Entry MakeEntry(int type, double start, double level = 0.0);

// Writes a binary entry file holding the entries.
void WriteEntryFile(const std::string& path, const std::vector<Entry>& entries);

// One painted text: where, in which colour, what.
struct Painted {
    int x, y;
    Colour colour;
    std::string text;
};
std::string Describe(const Painted& run);
std::vector<std::string> Describe(const std::vector<Painted>& runs);
std::vector<std::string> Describe(const std::vector<TestPaintRun>& runs);

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the application with the text after the program name.
    void Start(const std::string& commandLine = "");
    // Starts the application on a binary file of the entries, given in double quotes.
    void StartWithEntries(const std::vector<Entry>& entries);
    // n ATCRBS entries 100 us apart from 1000 us.
    static std::vector<Entry> Spaced(int n);

    std::string PathIn(const std::string& name) const { return folder + "/" + name; }
    std::vector<TestPaintRun> Paint() { return TestPaint(TestMainWindow()); }
    // The runs of the latest paint from the first entry line down.
    std::vector<TestPaintRun> EntryRuns();
    // Number of the first entry painted, 0 when none.
    int FirstShown();

    // Answers the next message dialog with its OK button, keeping its text in messages.
    void AnswerMessage();
    // Cancels the next dialog of that resource with the given Cancel button.
    static void CancelDialog(int resourceId, int cancelButton);

    std::string folder;
    std::vector<std::string> messages;
};
