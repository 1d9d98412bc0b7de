// A scenario made in the GUI, dialog by dialog, and the script that writes
// down the same steps give the same binary entry file.
#include "tests/gui/app_fixture.h"

#include "model/random_source.h"
#include "resources/resource_ids.h"
#include "tests/support/scratch_files.h"

#include <cstdlib>

namespace {

constexpr unsigned Seed = 4242;

// Replaces the field's text by what is typed.
void TypeInto(Window* d, int id, const std::string& text) {
    TestClick(d, id);
    TestSelectAll(d, id);
    TestType(d, text);
}

// The next dialog of the resource: each field typed in order, then a button.
void Answer(int resource, std::vector<std::pair<int, std::string>> fields, int button) {
    TestOnDialog(resource, [fields, button](Window* d) {
        for (const auto& [id, text] : fields)
            TypeInto(d, id, text);
        TestClick(d, button);
    });
}

void Choose(int command) {
    TestChooseMenu(TestMainWindow(), command);
    TestProcessEvents();
}

const char Script[] =
    "{\"seed\": 4242, \"steps\": [\n"
    " {\"template\": {\"type\": \"Atcrbs\", \"atcrbsCode\": \"0001\", \"atcrbsMode\": "
    "\"Increment\"}},\n"
    " {\"template\": {\"spacing\": {\"value\": 100}}},\n"
    " {\"template\": {\"amplitude\": {\"mode\": \"Random\", \"min\": -30, \"max\": -10}}},\n"
    " {\"start\": 1000},\n"
    " {\"create\": 5},\n"
    " {\"template\": {\"type\": \"ModeS112\", \"modeS112\": {\"data\": \"8d4840d6202cc371c32ce\", "
    "\"calcChecksum\": 1}}},\n"
    " {\"create\": 3},\n"
    " {\"move\": {\"entry\": 2, \"to\": 5000}},\n"
    " {\"delete\": {\"from\": 1, \"to\": 1}}]}\n";

} // namespace

TEST_F(AppTest, ScenarioMadeInTheGuiEqualsItsScript) {
    Start();
    SeedRandom(Seed);
    // Type > ATCRBS: code 0001, the code mode on to Increment.
    Answer(AtcrbsFixedDialogId, {{AtcrbsCodeEdit, "0001"}}, AtcrbsModeButton);
    TestOnDialog(AtcrbsMaskDialogId, [](Window* d) {
        TestClick(d, AtcrbsModeButton);
        TestClick(d, AtcrbsOkButton);
    });
    Choose(CmdAtcrbs);
    Answer(RangeFixedDialogId, {{RangeValueEdit, "100"}}, RangeOkButton);
    Choose(CmdRepeatTiming);
    Answer(RangeFixedDialogId, {}, RangeModeButton);
    Answer(RangeRandomDialogId, {{RangeLowerEdit, "-30"}, {RangeValueEdit, "-10"}}, RangeOkButton);
    Choose(CmdAmplitude);
    Answer(OneFieldDialogId, {{RangeValueEdit, "1000"}}, RangeOkButton);
    Choose(CmdDelay);
    Answer(OneFieldDialogId, {{RangeValueEdit, "5"}}, RangeOkButton);
    Choose(CmdCreateEntries);
    // Type > Mode S 112: the data typed, the parity computed.
    Answer(ModeS112DialogIds[ModeSVariant(true, false, false)],
           {{ModeS112Controls.code, "8d4840d6202cc371c32ce"}}, ModeS112Controls.checksumToggle);
    Answer(ModeS112DialogIds[ModeSVariant(true, false, true)], {}, ModeS112Controls.ok);
    Choose(CmdModeS112);
    Answer(OneFieldDialogId, {{RangeValueEdit, "3"}}, RangeOkButton);
    Choose(CmdCreateEntries);
    // Record 2 to 5000 us, then back to the template.
    Answer(GoToRecordDialogId, {{GoToNumberEdit, "2"}}, GoToOkButton);
    Choose(CmdGoToRecord);
    Answer(OneFieldDialogId, {{RangeValueEdit, "5000"}}, RangeOkButton);
    Choose(CmdDelay);
    Answer(GoToRecordDialogId, {{GoToNumberEdit, "0"}}, GoToOkButton);
    Choose(CmdGoToRecord);
    Answer(MultipleDeleteDialogId, {{DeleteFirstEdit, "1"}, {DeleteLastEdit, "1"}}, DeleteOkButton);
    Choose(CmdMultipleDelete);
    TestAnswerFileDialog(PathIn("gui.fse"));
    Choose(CmdSave);
    EXPECT_TRUE(TestTakeFailures().empty());

    WriteWholeFile(PathIn("script.json"), Script);
    std::string command = std::string(KORVANE_CLI) + " create '" + PathIn("script.json") + "' '" +
                          PathIn("cli.fse") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string gui = ReadWholeFile(PathIn("gui.fse"));
    EXPECT_EQ(gui.size(), 4u + 7u * 304u);
    EXPECT_TRUE(gui == ReadWholeFile(PathIn("cli.fse")));
}
