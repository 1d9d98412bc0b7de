// korvane-cli expect run as a process: its rows agree with the playback file
// convert writes for the same chassis (entry, line, channel, start, the data
// sent), the JSON form says what the CSV says, the summary counts the
// verdicts; wrong usage, refused chassis, unreadable input and a full disk.
#include "tests/cli/cli_fixture.h"
#include "tests/cli/playback_schedule.h"
#include "tests/support/csv_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Cli fixture for running expect as a process and reading its CSV back. Tests write their inputs
// and outputs under the scratch path, then compare exit status, output streams and file contents
// with values worked out here or taken from a convert run.
class Expect : public Cli {
  protected:
    // args holds the options and the input; the output is t.csv on each call, so a later call
    // replaces the file. The status check is EXPECT_EQ because ASSERT_ macros need a void
    // function. After a failed run the file is therefore still read, with the failure already
    // recorded.
    std::vector<CsvRow> Table(const std::string& args, CliRun* run = nullptr) {
        CliRun r = Run("expect " + args + " " + Quoted(Path("t.csv")));
        EXPECT_EQ(r.status, 0) << r.err;
        if (run != nullptr)
            *run = r;
        return ReadCsvTable(ReadWholeFile(Path("t.csv")));
    }
};

static std::string Upper(std::string s) {
    // toupper takes values of unsigned char or EOF, so a negative char has to be cast first.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// What a channel field's data token says the entry sends, as expect writes it.
static std::string SentOf(const FileEntry& e) {
    char text[32];
    // Keeps the low twelve bits and writes them as four octal digits: fc0 becomes 7700.
    if (e.type == "ac") {
        std::snprintf(text, sizeof text, "%04lo", std::stoul(e.data, nullptr, 16) & 07777);
        return text;
    }
    // The token counts steps of 0.025 us in hex: 28 is 40 steps, written as 1.000.
    if (e.type == "pu") {
        std::snprintf(text, sizeof text, "%.3f", std::stoul(e.data, nullptr, 16) * 0.025);
        return text;
    }
    // Other types carry hex data, which is brought to upper case so that the letter case of the
    // playback file does not matter.
    return Upper(e.data);
}

// Row i of the CSV is held against entry i of the playback file, both made from one input with one
// chassis count. A failed ASSERT_ leaves the whole test, so the inputs after it are not tried.
TEST_F(Expect, RowsAreTheScheduleConvertWrites) {
    struct Case {
        const char* input;
        int chassis;
    } cases[] = {{"scenario.fse", 2},
                 {"scenario.pbf", 2},
                 {"scripted.fse", 1},
                 {"scripted.pbf", 1},
                 {"scripted.json", 3}};
    for (const Case& c : cases) {
        std::string input = Quoted(Examples + "/" + c.input);
        // The same string goes to both commands, since a different chassis count could give a
        // different schedule. The spaces at both ends let it stand between the command and the
        // input.
        std::string chassis = " --chassis " + std::to_string(c.chassis) + " ";
        std::vector<CsvRow> rows = Table(chassis + input);
        ASSERT_EQ(Run("convert" + chassis + input + " " + Quoted(Path("t.pbf"))).status, 0);
        std::vector<FileEntry> file = ReadPlaybackSchedule(ReadWholeFile(Path("t.pbf")));
        // Both lists are indexed by i below, so their lengths must agree first.
        ASSERT_EQ(rows.size(), file.size()) << c.input;
        // Two empty lists would also agree, and the loop would then check nothing.
        ASSERT_FALSE(rows.empty());
        for (size_t i = 0; i < rows.size(); i++) {
            const CsvRow& r = rows[i];
            const FileEntry& f = file[i];
            EXPECT_EQ(std::stoi(r.at("entry")), f.record) << c.input << " row " << i;
            EXPECT_EQ(std::stoi(r.at("line")), f.line) << c.input << " row " << i;
            EXPECT_EQ(std::stoi(r.at("channel")), f.channel) << c.input << " row " << i;
            // The tolerance covers the binary rounding of decimal times and stays far below the
            // last printed digit, 0.001 us.
            EXPECT_NEAR(std::stod(r.at("start_us")), f.start, 1e-6) << c.input << " row " << i;
            // busyEnd lies 0.999 us past the end that expect reports: an end of 11.000 goes with a
            // busyEnd of 11.999.
            EXPECT_NEAR(std::stod(r.at("end_us")), f.busyEnd - 0.999, 1e-6) << c.input;
            EXPECT_EQ(r.at("sent"), SentOf(f)) << c.input << " row " << i;
            // A pulse is no reply and has an empty verdict. The comparison works both ways: a
            // reply without a verdict fails, and so does a pulse with one.
            bool reply = f.type != "pu";
            EXPECT_EQ(r.at("verdict").empty(), !reply) << c.input << " row " << i;
        }
    }
}

// Counts the verdicts in the CSV rows and builds from them the summary line that the same run must
// have written to standard error.
TEST_F(Expect, SummaryCountsEachVerdictOfTheReplies) {
    CliRun run;
    std::vector<CsvRow> rows = Table("--chassis 2 " + Quoted(Examples + "/scenario.fse"), &run);
    // Pulses have an empty verdict and are counted under the empty key. operator[] adds an absent
    // key as 0, so a verdict that did not occur can still be printed below.
    std::map<std::string, int> count;
    for (const CsvRow& r : rows)
        count[r.at("verdict")]++;
    char summary[200];
    // Replies are the sum of the three known verdicts. A row with another verdict would count as
    // an entry but as neither a reply nor a pulse.
    std::snprintf(summary, sizeof summary,
                  "korvane-cli: %zu entries, %d replies: %d clear, %d overlapped, %d corrupt; "
                  "%d pulses\n",
                  rows.size(), count["clear"] + count["overlapped"] + count["corrupt"],
                  count["clear"], count["overlapped"], count["corrupt"], count[""]);
    // Equality, not a search, so any further message on standard error fails too.
    EXPECT_EQ(run.err, summary);
    // Without a clear reply and a pulse in the example, the comparison could pass on zeros.
    EXPECT_GT(count["clear"], 0);
    EXPECT_GT(count[""], 0) << "the example has pulses";
}

// Fixes the JSON text byte for byte, including key order, decimals and nulls, then checks a few
// cells of the CSV form of the same input.
TEST_F(Expect, JsonSaysWhatTheCsvSays) {
    // One DF17 identification and one pulse 10 us into it, in a file of our own.
    WriteWholeFile(Path("in.pbf"), "0 0 7ecf 0 8D4840D6202CC371C32CE0576098 0500000000000000 "
                                   "8000 190 28");
    // No --format is given, so the form follows from the .json ending of the output.
    ASSERT_EQ(Run("expect " + Quoted(Path("in.pbf")) + " " + Quoted(Path("t.json"))).status, 0);
    // The pulse starts at hex 190, 400 steps of 0.025 us, so at 10.000, and hex 28 makes it end at
    // 11.000, inside the 120 us reply. Each margin is the other entry's level minus its own: 0.0 -
    // -10.0 gives 10.0 for the reply, and the pulse gets -10.0. Fields that do not apply are null,
    // not left out.
    EXPECT_EQ(ReadWholeFile(Path("t.json")),
              "[\n"
              "{\"entry\": 1, \"line\": 0, \"channel\": 0, \"start_us\": 0.000, \"end_us\": "
              "120.000, \"type\": \"ModeS112\", \"level_dbm\": -10.0, \"sent\": "
              "\"8D4840D6202CC371C32CE0576098\", \"dropped_bits\": [5], \"df\": 17, \"address\": "
              "\"4840D6\", \"parity\": \"right\", \"type_code\": 4, \"category\": \"A0\", "
              "\"callsign\": \"KLM1023\", \"altitude_ft\": null, \"cpr_format\": null, "
              "\"cpr_lat\": null, \"cpr_lon\": null, \"latitude\": null, \"longitude\": null, "
              "\"ground_speed_kt\": null, \"track_deg\": null, \"vertical_rate_fpm\": null, "
              "\"overlap_count\": 1, \"overlaps\": [2], \"overlap_margin_db\": 10.0, \"verdict\": "
              "\"corrupt\"},\n"
              "{\"entry\": 2, \"line\": 0, \"channel\": 1, \"start_us\": 10.000, \"end_us\": "
              "11.000, \"type\": \"Pulse\", \"level_dbm\": 0.0, \"sent\": \"1.000\", "
              "\"dropped_bits\": [], \"df\": null, \"address\": null, \"parity\": null, "
              "\"type_code\": null, \"category\": null, \"callsign\": null, \"altitude_ft\": "
              "null, \"cpr_format\": null, \"cpr_lat\": null, \"cpr_lon\": null, \"latitude\": "
              "null, \"longitude\": null, \"ground_speed_kt\": null, \"track_deg\": null, "
              "\"vertical_rate_fpm\": null, \"overlap_count\": 1, \"overlaps\": [1], "
              "\"overlap_margin_db\": -10.0, \"verdict\": null}\n"
              "]\n");
    // The list of one dropped bit, [5] in JSON, is a plain 5 in the CSV cell.
    std::vector<CsvRow> rows = Table("--format csv " + Quoted(Path("in.pbf")));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("dropped_bits"), "5");
    EXPECT_EQ(rows[1].at("overlap_margin_db"), "-10.0");
    // Standard output has no file ending, so the form is named; the bytes must equal those of the
    // file.
    CliRun r = Run("expect --format json " + Quoted(Path("in.pbf")) + " -");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, ReadWholeFile(Path("t.json")));
}

// In order: no output, an unknown ending, an unknown format, a chassis count out of range,
// --chassis taking the input as its value, an unknown option, and one operand too many.
TEST_F(Expect, WrongUsageIsRefusedWithoutWritingAnything) {
    std::string in = Quoted(Examples + "/scenario.pbf");
    for (const std::string& args :
         {"expect " + in, "expect " + in + " out.txt", "expect --format xml " + in + " out.csv",
          "expect --chassis 4 " + in + " out.csv", "expect --chassis " + in + " out.csv",
          "expect --rate 2 " + in + " out.csv", "expect " + in + " a.csv b.csv"}) {
        CliRun r = RunProgram(KORVANE_CLI, args, scratch.path);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
    }
    // test -e succeeds for an existing file, so a nonzero status means that out.csv was not made.
    EXPECT_NE(ShellStatus("test -e " + Quoted(Path("out.csv"))), 0);
}

// Three runs fail before they have rows to write, and t.csv must keep its old text through them.
// It is compared once after the third, as a change made by any of them would still show.
TEST_F(Expect, MessagesLeaveTheOutputAsItWas) {
    WriteWholeFile(Path("t.csv"), "before");
    // An entry file that needs two chassis, on one.
    CliRun r = Run("expect " + Quoted(Examples + "/scenario.fse") + " " + Quoted(Path("t.csv")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("1 Chassis Available"), std::string::npos) << r.err;
    // A file that is not there.
    r = Run("expect " + Quoted(Path("none.pbf")) + " " + Quoted(Path("t.csv")));
    EXPECT_EQ(r.status, 1);
    // A malformed line.
    WriteWholeFile(Path("bad.pbf"), "0 zz");
    r = Run("expect " + Quoted(Path("bad.pbf")) + " " + Quoted(Path("t.csv")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Bad Trigger Delay"), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(Path("t.csv")), "before");
    // /dev/full can be opened but fails on writing with a full disk, so this reaches the write
    // error and not the open error. It has no ending, hence --format.
    r = Run("expect " + Quoted(Examples + "/scenario.pbf") + " --format csv /dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("File Write Error"), std::string::npos) << r.err;
}

// An empty list is valid input: status 0, a head row and a summary of zeros. With - and no
// --format the output is CSV.
TEST_F(Expect, AnEmptyListGivesTheHeadAlone) {
    WriteWholeFile(Path("empty.pbf"), "");
    CliRun r = Run("expect " + Quoted(Path("empty.pbf")) + " -");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 15), "entry,line,chan");
    // One newline means that the head row is ended and no row follows it.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    EXPECT_EQ(r.err, "korvane-cli: 0 entries, 0 replies: 0 clear, 0 overlapped, 0 corrupt; "
                     "0 pulses\n");
}

// Callsigns with a comma and a double quote (IA-5 characters 44 and 34) are
// quoted in the CSV form and escaped in the JSON form, and read back whole.
TEST_F(Expect, CellsWithCommasAndQuotesReadBack) {
    // Callsign characters are six bits each: 04 2B 03 splits into 1, 2, 44, 3, which is AB,C, and
    // the four spaces (32) after it are dropped.
    const struct {
        const char* data; // DF17 identification of 4840D6, parity computed on writing
        const char* callsign;
        const char* json;
    } cases[] = {{"8D4840D620042B03820820000000", "AB,C", "\"callsign\": \"AB,C\""},
                 {"8D4840D620062B20820820000000", "A\",", "\"callsign\": \"A\\\",\""}};
    for (const auto& c : cases) {
        // The data ends in 000000 and calcChecksum asks for the parity to be computed, which is
        // why the row can say right below.
        WriteWholeFile(Path("in.json"),
                       std::string("{\"format\": \"korvane-entries\", \"version\": 1, "
                                   "\"entries\": [{\"type\": \"ModeS112\", \"startTime\": 0, "
                                   "\"modeS112\": {\"data\": \"") +
                           c.data + "\", \"calcChecksum\": 1}}]}");
        std::vector<CsvRow> rows = Table(Quoted(Path("in.json")));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at("callsign"), c.callsign);
        EXPECT_EQ(rows[0].at("parity"), "right");
        EXPECT_EQ(rows[0].count(""), 0u) << "a comma split the cell";
        // Only the key and its escaped value are searched for, so this does not depend on the
        // other fields.
        CliRun r = Run("expect --format json " + Quoted(Path("in.json")) + " -");
        EXPECT_NE(r.out.find(c.json), std::string::npos) << r.out;
    }
}

} // namespace
