// The GUI test fixture.
#include "tests/gui/app_fixture.h"

#include "app/shell_state.h"
#include "app/startup.h"
#include "files/binary_file.h"
#include "model/entry_table.h"
#include "resources/resource_ids.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

// Starts the application for each test in a fresh session and scratch folder, and turns entries
// and painted text into forms that tests can compare. SetUp must run before Start, because it
// resets the global session and creates the folder that StartWithEntries writes its file into.
// Dialog answers are registered ahead of the action that opens the dialog, and TearDown checks
// that none is left over.
Entry MakeEntry(int type, double start, double level) {
    Entry e;
    SetTemplateDefaults(&e);
    e.type = type;
    e.startTime = start;
    e.amplitude.value = level;
    e.width.value = 1.0;
    return e;
}

void WriteEntryFile(const std::string& path, const std::vector<Entry>& entries) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // A failed ASSERT returns from this function only, so StartWithEntries would still go on to
    // Start.
    ASSERT_NE(f, nullptr) << path;
    // No count is stored: the records follow these four bytes back to back, so n entries take 4 +
    // n * EntrySize bytes.
    const uint8_t version[4] = {0xDE, 0xB0, 0x01, 0x00};
    std::fwrite(version, 1, 4, f);
    for (const Entry& e : entries) {
        uint8_t image[EntrySize];
        EncodeEntry(&e, image);
        std::fwrite(image, 1, EntrySize, f);
    }
    std::fclose(f);
}

std::string Describe(const Painted& r) {
    char text[64];
    // Red is the lowest byte of the colour, so 0x0000FF prints as #ff0000.
    std::snprintf(text, sizeof text, "(%d, %d, #%02x%02x%02x) ", r.x, r.y, r.colour & 0xFF,
                  (r.colour >> 8) & 0xFF, (r.colour >> 16) & 0xFF);
    return text + r.text;
}

std::vector<std::string> Describe(const std::vector<Painted>& runs) {
    std::vector<std::string> out;
    for (const Painted& r : runs)
        out.push_back(Describe(r));
    return out;
}

std::vector<std::string> Describe(const std::vector<TestPaintRun>& runs) {
    std::vector<std::string> out;
    for (const TestPaintRun& r : runs)
        out.push_back(Describe(Painted{r.x, r.y, r.colour, r.text}));
    return out;
}

void AppTest::SetUp() {
    Korvane = Session{};
    TestStartPlatform();
    TestResetQuit();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise split the folder name
    // into nested folders.
    for (char& c : name)
        if (c == '/')
            c = '_';
    folder = (std::filesystem::temp_directory_path() /
              ("korvane-gui-" + std::to_string(getpid()) + "-" + name))
                 .string();
    // Process ids recur, so a run that ended before TearDown may have left a folder of this name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

void AppTest::TearDown() {
    if (TestQuitCode() == -1 && TestMainWindow() != nullptr)
        DestroyWindow(TestMainWindow());
    TestProcessEvents();
    TestResetQuit();
    EXPECT_EQ(TestTakeFailures(), std::vector<std::string>{});
    EXPECT_EQ(TestPendingScripts(), 0);
    std::filesystem::remove_all(folder);
}

void AppTest::Start(const std::string& commandLine) {
    ASSERT_EQ(StartApplication(commandLine.c_str()), 1);
    TestProcessEvents();
}

void AppTest::StartWithEntries(const std::vector<Entry>& entries) {
    std::string path = PathIn("list.fse");
    WriteEntryFile(path, entries);
    Start("\"" + path + "\"");
}

std::vector<Entry> AppTest::Spaced(int n) {
    std::vector<Entry> entries;
    for (int i = 0; i < n; i++)
        entries.push_back(MakeEntry(Atcrbs, 1000.0 + 100.0 * i));
    return entries;
}

std::vector<TestPaintRun> AppTest::EntryRuns() {
    std::vector<TestPaintRun> out;
    for (const TestPaintRun& r : Paint())
        if (r.y >= 100)
            out.push_back(r);
    return out;
}

int AppTest::FirstShown() {
    std::vector<TestPaintRun> runs = EntryRuns();
    // stoi takes the leading digits and throws if there are none, so the first run must begin with
    // the entry's number.
    return runs.empty() ? 0 : std::stoi(runs[0].text);
}

void AppTest::AnswerMessage() {
    TestOnDialog(MessageDialogId, [this](Window* d) {
        // The text is read before the click, which may close the dialog.
        messages.push_back(TestControlText(d, MessageTextControl));
        TestClick(d, MessageOkButton);
    });
}

void AppTest::CancelDialog(int resourceId, int cancelButton) {
    // The button is captured by value because the lambda runs after this function has returned.
    TestOnDialog(resourceId, [cancelButton](Window* d) { TestClick(d, cancelButton); });
}
