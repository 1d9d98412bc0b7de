// korvane-cli create: the creation rules reached through scripts, the
// dialogs' rules on template settings, the seed, the output kinds and the
// messages for mistakes in a script.
#include "cli_fixture.h"

#include "files/json_value.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The fixture for scripts: its helpers put the script text in s.json of the scratch folder and run
// create on it, so a later script in the same test replaces the earlier one. Entries reads the
// result back as JSON from standard output, Create leaves it where the caller says, and
// AboutScript builds the standard error to expect, since messages about a script begin with the
// path of s.json.
class CreateCommand : public Cli {
  protected:
    // Runs a script given as text; the entries written as JSON on standard output.
    std::vector<JsonValue> Entries(const std::string& script, const std::string& options = "") {
        // The options go before the file names and "-" sends the entries to standard output, so no
        // output file has to be read back.
        WriteWholeFile(Path("s.json"), script);
        CliRun r = Run("create " + options + " --format json " + Quoted(Path("s.json")) + " -");
        EXPECT_EQ(r.status, 0) << r.err;
        JsonValue file;
        std::string error;
        // A failed run, unreadable JSON or a missing "entries" gives an empty list. The EXPECT
        // above does not stop the caller, so a test that indexes the list should first assert its
        // size.
        if (r.status != 0 || !ParseJsonValue(&r.out, &file, &error) ||
            FindMember(file, "entries") == nullptr)
            return {};
        return FindMember(file, "entries")->items;
    }
    // Each line of lines as a message about the script, "korvane-cli: s.json: ...".
    std::string AboutScript(const std::string& lines) const {
        // Works line by line and keeps the newline: "a\nb\n" is cut at 1 and 3 into "a\n" and
        // "b\n", each given the prefix. Every line must end in a newline, because the next one is
        // looked for just after it. An empty string stays empty, which stands for a silent run.
        std::string said;
        for (size_t at = 0, end; at < lines.size(); at = end + 1) {
            end = lines.find('\n', at);
            said += "korvane-cli: " + Path("s.json") + ": " + lines.substr(at, end - at + 1);
        }
        return said;
    }
    // The output goes into the command line as it is, so that a test can pass "-"; a path has to
    // come already quoted.
    CliRun Create(const std::string& script, const std::string& output,
                  const std::string& options = "") {
        WriteWholeFile(Path("s.json"), script);
        return Run("create " + options + " " + Quoted(Path("s.json")) + " " + output);
    }
};

// Joins nothing itself: several steps are passed with commas between them, and "" gives an empty
// array. The text begins with the object's brace, so a test can add a top-level key by replacing
// that first character.
std::string Steps(const std::string& steps) {
    return "{\"steps\": [" + steps + "]}";
}

// The value at a path of keys ("/amplitude/value"); Other when there is none.
JsonValue At(const JsonValue& v, const std::string& path) {
    // The path must begin with a slash, which the start at 1 skips. For "/amplitude/value", 16
    // characters long, the first key runs from 1 to 10, the second from 11 to 16, and begin = 17
    // then ends the loop. A missing key makes the pointer null and ends it early.
    const JsonValue* at = &v;
    for (size_t begin = 1; at != nullptr && begin <= path.size();) {
        size_t end = path.find('/', begin);
        end = end == std::string::npos ? path.size() : end;
        at = FindMember(*at, path.substr(begin, end - begin));
        begin = end + 1;
    }
    // Returned as a copy, so the result outlives a temporary passed as v.
    return at != nullptr ? *at : JsonValue{};
}

std::vector<double> Starts(const std::vector<JsonValue>& entries) {
    // Reads the number from its JSON text; an entry without a start time makes std::stod throw,
    // which fails the test instead of passing as 0.
    std::vector<double> starts;
    for (const JsonValue& e : entries)
        starts.push_back(std::stod(At(e, "/startTime").text));
    return starts;
}

// A value of another kind gives a marker, so that a code written as a number cannot pass for the
// same digits written as a string.
std::string Text(const JsonValue& v) {
    return v.kind == JsonValue::String ? v.text : "<not a string>";
}

// The same value written the same way.
bool SameJson(const JsonValue& a, const JsonValue& b) {
    // Numbers are compared by their text, so 10 and 10.0 differ, and the keys must come in the
    // same order. The sizes are checked here because the loop below indexes both lists with the
    // one counter.
    if (a.kind != b.kind || a.text != b.text || a.keys != b.keys ||
        a.items.size() != b.items.size())
        return false;
    for (size_t i = 0; i < a.items.size(); i++)
        if (!SameJson(a.items[i], b.items[i]))
            return false;
    return true;
}

} // namespace

// The second batch starts one spacing after the last entry of the first: 0, 500 and 1000, then
// 1000 + 500 = 1500. A create step thus moves the template's own start time on.
TEST_F(CreateCommand, BatchesContinueWhereTheTemplateStopped) {
    std::vector<JsonValue> e =
        Entries(Steps("{\"template\": {\"type\": \"ModeS112\"}}, {\"create\": 3}, "
                      "{\"create\": 2}"));
    EXPECT_EQ(Starts(e), (std::vector<double>{0, 500, 1000, 1500, 2000}));
}

// The first entry takes the code as given and the count begins with the second, so 0001 yields
// 0001, 0002, 0003.
TEST_F(CreateCommand, AtcrbsIncrementCountsTheCode) {
    std::vector<JsonValue> e =
        Entries(Steps("{\"template\": {\"type\": \"Atcrbs\", \"atcrbsCode\": \"0001\", "
                      "\"atcrbsMode\": \"Increment\"}}, {\"create\": 3}"));
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(Text(At(e[0], "/atcrbsCode")), "0001");
    EXPECT_EQ(Text(At(e[1], "/atcrbsCode")), "0002");
    EXPECT_EQ(Text(At(e[2], "/atcrbsCode")), "0003");
}

// A batch at the start times of existing entries is placed after them.
TEST_F(CreateCommand, EqualStartTimesGoAfterTheExistingEntries) {
    // The pulses stand at 0 and 100 when the start step sends the template back to 0. The second
    // template step names only the type, yet its entries are 100 apart too, so both batches meet
    // at both times and the order within a tie shows.
    std::vector<JsonValue> e =
        Entries(Steps("{\"template\": {\"type\": \"Pulse\", \"spacing\": {\"value\": 100}}},"
                      "{\"create\": 2}, {\"template\": {\"type\": \"Atcrbs\"}}, "
                      "{\"start\": 0}, {\"create\": 2}"));
    std::vector<std::string> types;
    for (const JsonValue& x : e)
        types.push_back(Text(At(x, "/type")));
    EXPECT_EQ(types, (std::vector<std::string>{"Pulse", "Atcrbs", "Pulse", "Atcrbs"}));
    EXPECT_EQ(Starts(e), (std::vector<double>{0, 0, 100, 100}));
}

// The count is held to the free room, with a warning: a full table takes no
// more.
TEST_F(CreateCommand, TheTableHoldsAtMost36000) {
    CliRun r = Create(Steps("{\"template\": {\"type\": \"Pulse\", \"spacing\": {\"value\": 10}}},"
                            "{\"create\": 40000}, {\"create\": 5}"),
                      Quoted(Path("full.fse")), "--seed 1");
    // The fixed seed keeps the line about a seed taken from the time out of standard error, which
    // is compared whole below.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              AboutScript("steps[1].create: 40000 held to 36000\nsteps[2].create: 5 held to 0\n"));
    // 4 bytes and then 304 for each entry, 10944004 in all: the file shows that the held count was
    // really created, not only reported.
    EXPECT_EQ(ReadWholeFile(Path("full.fse")).size(), 4u + 36000u * 304u);
}

namespace {

// One step that goes between a template step and a create step, so its own place in the messages
// is steps[1].
struct HeldCase {
    std::string steps;
    const char* warning; // the whole of standard error
};

// An empty warning means that the value may change without a word: rounding to a grid and
// completing hex data are not limits. NaN goes to the lower limit, -95. The huge create fills the
// table, so the create step that follows it is held to 0 and warns as well.
const HeldCase HeldCases[] = {
    {"{\"start\": 1e300}", "steps[1].start: 1e+300 held to 6000000000\n"},
    {"{\"start\": -5}", "steps[1].start: -5 held to 0\n"},
    {"{\"start\": 12.34}", ""}, // rounded to its grid, not held
    {"{\"create\": 1000000000}",
     "steps[1].create: 1000000000 held to 36000\nsteps[2].create: 1 held to 0\n"},
    {"{\"template\": {\"amplitude\": {\"value\": -120}}}",
     "steps[1].template.amplitude.value: -120 held to -95\n"},
    {"{\"template\": {\"amplitude\": {\"value\": \"NaN\"}}}",
     "steps[1].template.amplitude.value: \"NaN\" held to -95\n"},
    {"{\"template\": {\"width\": {\"value\": 0}}}",
     "steps[1].template.width.value: 0 held to 0.1\n"},
    {"{\"template\": {\"atcrbsCode\": 8191}}", "steps[1].template.atcrbsCode: 8191 held to 4095\n"},
    {"{\"template\": {\"atcrbsMode\": 7}}", "steps[1].template.atcrbsMode: 7 held to 0\n"},
    {"{\"template\": {\"modeS56\": {\"preamble\": 16}}}",
     "steps[1].template.modeS56.preamble: 16 held to 15\n"},
    {"{\"template\": {\"spacing\": {\"mode\": \"Delay\", \"value\": 500, \"step\": 600}}}",
     "steps[1].template.spacing.step: 600 held to 499.975\n"},
    {"{\"template\": {\"modeS112\": {\"data\": \"8d\"}}}", ""}, // made canonical, not held
};

} // namespace

// A value held to its limit is warned of with its place; the run goes on.
TEST_F(CreateCommand, HeldValuesAreWarnedOfWithTheirPlace) {
    for (const HeldCase& c : HeldCases) {
        // With a seed given, whatever is on standard error comes from the step under test; an
        // empty warning therefore demands complete silence.
        CliRun r =
            Create(Steps("{\"template\": {\"type\": \"Pulse\"}}, " + c.steps + ", {\"create\": 1}"),
                   Quoted(Path("out.fse")), "--seed 1");
        EXPECT_EQ(r.status, 0) << c.steps << r.err;
        EXPECT_EQ(r.err, AboutScript(c.warning)) << c.steps;
    }
}

// Record numbers count from 1 in the list as it stands at that step, sorted by time. Entry 2 is
// the pulse at 100; moved to 250 it becomes number 3, and the pulse at 300 remains number 4. The
// new entry starts at 400 because moves do not change where the template continues, and a delete
// range includes both its ends.
TEST_F(CreateCommand, MoveAndDeleteWorkOnTheListNumbers) {
    std::vector<JsonValue> e =
        Entries(Steps("{\"template\": {\"type\": \"Pulse\", \"spacing\": {\"value\": 100}}},"
                      "{\"create\": 4}, {\"move\": {\"entry\": 2, \"to\": 250}},"
                      "{\"template\": {\"type\": \"Atcrbs\"}}, {\"create\": 1},"
                      "{\"delete\": {\"from\": 4, \"to\": 4}}"));
    // 0 200 250 300, then an ATCRBS entry at 400 after the template; record 4 (300) deleted.
    EXPECT_EQ(Starts(e), (std::vector<double>{0, 200, 250, 400}));
    EXPECT_EQ(Text(At(e[3], "/type")), "Atcrbs");
}

TEST_F(CreateCommand, ARunOfMovesGivesWhatMoveByMoveGives) {
    // Overlapping pulses moved about, onto equal times, to the front and to
    // the back; once as one run of moves (analysed after the run), once with
    // a step between every two moves (analysed after each).
    std::string run, stepwise;
    // A fixed start and unsigned arithmetic, which wraps at 32 bits, give the same 300 moves on
    // every run and machine.
    unsigned x = 12345;
    for (int i = 0; i < 300; i++) {
        x = x * 1103515245u + 12345u;
        // The shifts pass over the lowest bits, which repeat after very few steps in a generator
        // of this kind. Moves do not change the number of entries, so 1 to 300 stays a valid
        // record number throughout.
        int entry = 1 + static_cast<int>((x >> 8) % 300);
        // Six of the moves, at i = 0, 50 up to 250, go to time 0 and pile up at the front; the
        // others land anywhere from 0 to 5999, about the span of 300 pulses 20 apart.
        int to = i % 50 == 0 ? 0 : static_cast<int>((x >> 4) % 6000);
        std::string move = "{\"move\": {\"entry\": " + std::to_string(entry) +
                           ", \"to\": " + std::to_string(to) + "}}";
        run += "," + move;
        // The start step only separates two moves: no create follows, so it cannot affect the
        // entries.
        stepwise += "," + move + ", {\"start\": 0}";
    }
    // A width of 30 at a spacing of 20 makes neighbouring pulses overlap from the start, so the
    // order and the analysis of overlaps matter.
    std::string head = "{\"template\": {\"type\": \"Pulse\", \"width\": {\"value\": 30},"
                       "\"spacing\": {\"value\": 20}}}, {\"create\": 300}";
    for (const char* output : {"out.fse", "out.pbf"}) {
        CliRun a = Create(Steps(head + run), Quoted(Path(std::string("a.") + output)),
                          "--seed 1 --chassis 3");
        CliRun b = Create(Steps(head + stepwise), Quoted(Path(std::string("b.") + output)),
                          "--seed 1 --chassis 3");
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.status, b.status);
        // Both scripts are written to the same s.json, so the messages carry the same path and can
        // be compared whole.
        EXPECT_EQ(a.err, b.err);
        EXPECT_EQ(ReadWholeFile(Path(std::string("a.") + output)),
                  ReadWholeFile(Path(std::string("b.") + output)))
            << output;
    }
    // Too few chassis for what the moves made: refused alike.
    CliRun a = Create(Steps(head + run), Quoted(Path("c.pbf")), "--seed 1 --chassis 1");
    CliRun b = Create(Steps(head + stepwise), Quoted(Path("c.pbf")), "--seed 1 --chassis 1");
    // Status 1 is a run that was refused; 2 is kept for a wrong command line.
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(a.err, b.err);
}

namespace {

// One template setting and the value that a created entry must then hold in one of its fields.
struct StoredCase {
    const char* what;
    const char* templateSettings; // besides the type
    const char* type;
    const char* field;    // a JSON pointer into the created entry
    // Written as JSON, so a string carries its own quotes. The codes are octal: 8191 ends at 4095,
    // which is "7777", while the mask 12345 keeps its low 12 bits, 12345 - 3 * 4096 = 57, which is
    // "0071".
    const char* expected; // its JSON text
};

// What a template step names is stored as the dialog's OK stores it.
const StoredCase StoredCases[] = {
    {"level on its grid", "\"amplitude\": {\"value\": -12.3}", "Pulse", "/amplitude/value",
     "-12.5"},
    {"level clamped", "\"amplitude\": {\"value\": -120}", "Pulse", "/amplitude/value", "-95"},
    {"width raised to its least", "\"width\": {\"value\": 0}", "Pulse", "/width/value", "0.1"},
    {"minimum given alone wins", "\"width\": {\"mode\": \"Random\", \"min\": 10}", "Pulse",
     "/width/max", "10"},
    {"maximum given wins", "\"width\": {\"mode\": \"Random\", \"min\": 10, \"max\": 5}", "Pulse",
     "/width/value", "5"},
    {"maximum delay below the spacing",
     "\"spacing\": {\"mode\": \"Delay\", \"value\": 500, \"step\": 600}", "Pulse", "/spacing/step",
     "499.975"},
    {"amplitude step clamped", "\"amplitude\": {\"mode\": \"Increment\", \"step\": 100}", "Pulse",
     "/amplitude/step", "95"},
    {"code cut to 12 bits", "\"atcrbsCode\": 8191", "Atcrbs", "/atcrbsCode", "\"7777\""},
    {"mask cut to 12 bits", "\"atcrbsMask\": 12345", "Atcrbs", "/atcrbsMask", "\"0071\""},
    {"hex data canonical", "\"modeS112\": {\"data\": \"8d\"}", "ModeS112", "/modeS112/data",
     "\"8D00000000000000000000000000\""},
    {"mask canonical", "\"modeS56\": {\"mask\": \"ff\"}", "ModeS56", "/modeS56/mask",
     "\"FF000000000000\""},
    {"bit list in order", "\"modeS112\": {\"droppedBits\": [7, 3, 7, 0, 120, 1]}", "ModeS112",
     "/modeS112/droppedBits", "[1, 3, 7]"},
    {"inverted bits of Mode S 56 up to 56", "\"modeS56\": {\"invertedBits\": [57, 56]}", "ModeS56",
     "/modeS56/invertedBits", "[56]"},
    {"preamble clamped", "\"modeS112\": {\"preamble\": 16}", "ModeS112", "/modeS112/preamble",
     "15"},
    {"code mode out of range is Fixed", "\"atcrbsCode\": \"0001\", \"atcrbsMode\": 7", "Atcrbs",
     "/atcrbsCode", "\"0001\""},
};

} // namespace

TEST_F(CreateCommand, TemplateSettingsAreStoredAsTheDialogsStoreThem) {
    for (const StoredCase& c : StoredCases) {
        // Two entries are made and the second is examined, so that a mode has had its chance to
        // act: a code that wrongly counted up would read "0002" there instead of "0001". The
        // Random width needs no seed, as its range has shrunk to the single value 5.
        std::vector<JsonValue> e =
            Entries(Steps(std::string("{\"template\": {\"type\": \"") + c.type + "\", " +
                          c.templateSettings + "}}, {\"create\": 2}"));
        ASSERT_EQ(e.size(), 2u) << c.what;
        JsonValue expected;
        // ParseJsonValue takes its text through a pointer to a string, hence the copy of the
        // literal.
        std::string text = c.expected, error;
        ASSERT_TRUE(ParseJsonValue(&text, &expected, &error)) << c.what;
        EXPECT_TRUE(SameJson(At(e[1], c.field), expected)) << c.what;
    }
}

namespace {

// Amplitude, data, preamble and delay all vary over 50 entries, so two seeds giving equal files is
// practically ruled out. The script has no seed of its own, which lets the test add one.
const std::string RandomScript =
    Steps("{\"template\": {\"type\": \"ModeS112\", \"amplitude\": {\"mode\": \"Random\", "
          "\"min\": -60, \"max\": 0}, \"modeS112\": {\"dataMode\": \"Random\", \"mask\": "
          "\"FFFFFF\", \"randomPreamble\": 1}, \"spacing\": {\"mode\": \"Delay\", \"step\": "
          "100}}}, {\"create\": 50}");

} // namespace

TEST_F(CreateCommand, TheSeedDecidesEveryByte) {
    // The same out.fse is overwritten by each run, so its bytes are taken before the next one
    // starts.
    auto bytes = [this](const std::string& script, const std::string& options) {
        CliRun r = Create(script, Quoted(Path("out.fse")), options);
        EXPECT_EQ(r.status, 0) << r.err;
        return std::make_pair(ReadWholeFile(Path("out.fse")), r.err);
    };
    std::string seven = bytes(RandomScript, "--seed 7").first;
    EXPECT_EQ(bytes(RandomScript, "--seed 7").first, seven);
    EXPECT_NE(bytes(RandomScript, "--seed 8").first, seven);
    // The script's opening brace is dropped and put back with the seed as the first key.
    std::string seeded = "{\"seed\": 7, " + RandomScript.substr(1);
    EXPECT_EQ(bytes(seeded, "").first, seven);
    EXPECT_NE(bytes(seeded, "--seed 8").first, seven); // --seed comes first
    // Without a seed the time is used and said, so that the run can be repeated.
    auto [timed, said] = bytes(RandomScript, "");
    // The message must start with this prefix before the number is cut out of it: what follows,
    // less the final newline, is the seed that is passed back to repeat the run.
    std::string prefix = "korvane-cli: " + Path("s.json") + ": seed ";
    ASSERT_EQ(said.rfind(prefix, 0), 0u) << said;
    EXPECT_EQ(
        bytes(RandomScript, "--seed " + said.substr(prefix.size(), said.size() - prefix.size() - 1))
            .first,
        timed);
}

TEST_F(CreateCommand, OutputInEachKindWithTheSaveRules) {
    std::string script =
        "{\"chassis\": 1, " + Steps("{\"template\": {\"type\": \"ModeS112\", \"spacing\": "
                                    "{\"value\": 10}}}, {\"create\": 3}")
                                  .substr(1);
    // No seed is given to these two runs and none is needed: the script asks for nothing random,
    // so both hold the same entries and the converted JSON must match byte for byte. The endings
    // also show that upper and lower case do not matter.
    EXPECT_EQ(Create(script, Quoted(Path("a.FSE"))).status, 0);
    EXPECT_EQ(Create(script, Quoted(Path("a.Json"))).status, 0);
    CliRun r = Run("convert " + Quoted(Path("a.Json")) + " " + Quoted(Path("b.fse")));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadWholeFile(Path("b.fse")), ReadWholeFile(Path("a.FSE")));
    // Three Mode S replies 10 us apart are on the air together, and one chassis has two channels,
    // so the script's own "chassis": 1 cannot play them.
    r = Create(script, Quoted(Path("a.pbf")), "--seed 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korvane-cli: " + Path("s.json") +
                         ": 1 Chassis Available; 2 Chassis Required; --chassis 2 fits\n");
    // ReadWholeFile gives "<missing>" for a file that does not exist, so this checks that the
    // refusal left nothing behind.
    EXPECT_EQ(ReadWholeFile(Path("a.pbf")), "<missing>");
    // The option overrides the count in the script, and the same script now fits.
    r = Create(script, Quoted(Path("a.pbf")), "--chassis 2");
    EXPECT_EQ(r.status, 0) << r.err;
    r = Create(script, "-", "--chassis 2 --format pbf");
    EXPECT_EQ(r.out, ReadWholeFile(Path("a.pbf")));
    r = Create(Steps(""), Quoted(Path("empty.fse")), "--seed 1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korvane-cli: " + Path("s.json") + ": There is no data to save\n");
}

namespace {

// The message is compared only as the beginning of what follows the script's path, so a row may
// leave out a long tail.
struct MistakeCase {
    std::string script;
    const char* message;
};

// Two steps that leave two entries: a step added after them is steps[2], and the valid record
// numbers are 1 to 2.
const std::string Atcrbs = "{\"template\": {\"type\": \"Atcrbs\"}}, {\"create\": 2}";

// Lines and columns count from 1: the first script is 11 characters long, so the missing value is
// reported at column 12. In the deep one the object is level 1 and the arrays begin at column 11;
// columns 11 to 73 open levels 2 to 64, and the bracket at column 74 is one too deep. In a delete
// step the lower bound of "to" is its "from", hence 2..2.
const MistakeCase Mistakes[] = {
    {"{\"steps\": [", "Bad Script: line 1, column 12: expected a value"},
    {"{\"steps\": [{\"create\": 2}\n {\"create\": 3}]}",
     "Bad Script: line 2, column 2: expected ',' or ']' after a value in an array"},
    {"{\"a\": \"x\\ny\",\n \"b\" 1}", "Bad Script: line 2, column 6: expected ':' after the key"},
    {"{\"steps\":[{\"start\":1e400}]}",
     "Bad Script: steps[0].start: line 1, column 20: a number beyond the range of a double"},
    {"{\"steps\":[{\"start\":2e308}]}",
     "Bad Script: steps[0].start: 2e308 is beyond the range of a number"},
    {"{\"steps\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
     "Bad Script: line 1, column 74: nested deeper than 64 levels"},
    {Steps("{\"template\": {\"type\": \"Pulse\"}}, {\"create\": 0}"),
     "Bad Script: steps[1].create: expected a whole number of entries, at least 1"},
    {Steps("{\"template\": {\"type\": \"Pulse\"}}, {\"create\": -4}"),
     "Bad Script: steps[1].create: expected a whole number of entries, at least 1"},
    {Steps("{\"start\": 5}, {\"create\": 2}"),
     "Bad Script: steps[1].create: the template has no type"},
    {Steps("{\"template\": {\"type\": \"ModeS\"}}"),
     "Bad Script: steps[0].template.type: unknown type \"ModeS\" (ModeS56, Atcrbs, ModeS112, "
     "Pulse)"},
    {Steps("{\"template\": {\"type\": 0}}"),
     "Bad Script: steps[0].template.type: expected ModeS56, Atcrbs, ModeS112 or Pulse"},
    {"[]", "Bad Script: script: expected an object with \"steps\""},
    {"{}", "Bad Script: steps: expected an array of steps"},
    {"{\"steps\": [], \"sead\": 1}", "Bad Script: sead: unknown key"},
    {"{\"steps\": [], \"seed\": -1}", "Bad Script: seed: expected a whole number 0..4294967295"},
    {"{\"steps\": [], \"chassis\": 4}", "Bad Script: chassis: expected 1, 2 or 3"},
    {Steps("{\"template\": {\"type\": \"Atcrbs\", \"atcrbsMode\": \"Incremnt\"}}"),
     "Bad Script: steps[0].template.atcrbsMode: unknown mode \"Incremnt\" (Fixed, Random, "
     "Increment, Decrement)"},
    {Steps("{\"template\": {\"type\": \"NoType\"}}"),
     "Bad Script: steps[0].template.type: expected ModeS56, Atcrbs, ModeS112 or Pulse"},
    {Steps("{\"template\": {\"startTime\": 5}}"),
     "Bad Script: steps[0].template.startTime: not a template setting (a start step sets it)"},
    {Steps("{\"template\": {\"amplitude\": {\"value\": \"high\"}}}"),
     "Bad Script: steps[0].template.amplitude.value: expected a number"},
    {Steps("{\"start\": \"soon\"}"), "Bad Script: steps[0].start: expected a start time in us"},
    {Steps("{\"create\": 2.5}"), "Bad Script: steps[0].create: expected a whole number of entries"},
    {Steps("{\"craete\": 2}"), "Bad Script: steps[0]: expected one of {\"template\": ...}"},
    {Steps(Atcrbs + ", {\"move\": {\"entry\": 3, \"to\": 5}}"),
     "Bad Script: steps[2].move.entry: expected a record number 1..2"},
    {Steps("{\"move\": {\"entry\": 1, \"to\": 5}}"),
     "Bad Script: steps[0].move.entry: expected a record number, but the list has 0 entries"},
    {Steps(Atcrbs + ", {\"move\": {\"entry\": 1}}"),
     "Bad Script: steps[2].move.to: expected a start time in us"},
    {Steps(Atcrbs + ", {\"move\": {\"entry\": 1, \"to\": 5, \"at\": 1}}"),
     "Bad Script: steps[2].move.at: unknown key"},
    {Steps(Atcrbs + ", {\"delete\": {\"from\": 2, \"to\": 1}}"),
     "Bad Script: steps[2].delete.to: expected a record number 2..2"},
    {Steps(Atcrbs + ", {\"delete\": 1}"),
     "Bad Script: steps[2].delete: expected an object with \"from\" and \"to\""},
};

} // namespace

// A mistake names the step, the key and what was expected; nothing is written.
TEST_F(CreateCommand, MistakesSayWhereAndWhatAndWriteNothing) {
    for (const MistakeCase& c : Mistakes) {
        CliRun r = Create(c.script, Quoted(Path("out.fse")), "--seed 1");
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_EQ(r.err.rfind("korvane-cli: " + Path("s.json") + ": " + c.message, 0), 0u) << r.err;
        // The cases share one folder, so a file written by any earlier case would show here as
        // well.
        EXPECT_EQ(ReadWholeFile(Path("out.fse")), "<missing>") << c.script;
    }
    CliRun r = Run("create " + Quoted(Path("absent.json")) + " out.fse");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korvane-cli: " + Path("absent.json") + ": Unable to open file\n");
    // A script larger than any is refused by its size, before it is read.
    std::filesystem::resize_file(Path("s.json"), std::uintmax_t{1} << 30);
    // The last case left s.json behind, and it has just been grown to 1 GiB, four times the limit,
    // with zero bytes. The message must name the size, not a syntax error in the old text.
    r = Run("create " + Quoted(Path("s.json")) + " " + Quoted(Path("out.fse")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "korvane-cli: " + Path("s.json") + ": Bad Script: the input is larger than 256 MB\n");
}

TEST_F(CreateCommand, WrongUsageExitsWithTwo) {
    // This script has no entries and would end with status 1 if it were run, so a 2 can only come
    // from the command line. The rows have too few or too many files, or an option value outside
    // its range, such as 4294967296, one above the largest seed.
    WriteWholeFile(Path("s.json"), Steps(""));
    for (const char* args :
         {"create", "create s.json", "create --seed x s.json o.fse",
          "create --seed 4294967296 s.json o.fse", "create --format xml s.json -",
          "create --chassis 4 s.json o.fse", "create s.json o.fse extra"}) {
        CliRun r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage: korvane-cli"), std::string::npos) << args;
    }
}

// The bundled script and the files it produces, in all three kinds.
TEST_F(CreateCommand, BundledScriptExampleIsWhatCreateWrites) {
    // The files are compared with those kept beside the script, so a deliberate change in what
    // create writes means renewing them. No seed is passed: the bytes can match only while the
    // script leaves nothing to the time of the run.
    const std::string examples = KORVANE_EXAMPLES;
    for (const char* kind : {"fse", "json", "pbf"}) {
        std::string name = std::string("/scripted.") + kind;
        CliRun r = Run("create " + Quoted(examples + "/scenario-script.json") + " " +
                       Quoted(scratch.path + name));
        ASSERT_EQ(r.status, 0) << r.err;
        std::string fresh = ReadWholeFile(scratch.path + name);
        // Without this, two missing files would both read as "<missing>" and compare equal.
        EXPECT_GT(fresh.size(), 100u);
        EXPECT_EQ(fresh, ReadWholeFile(examples + name)) << name;
    }
}
