// korvane-cli run as a process: usage and exit statuses, the printed texts,
// the messages on standard error, conversions, and that a refused
// conversion leaves an existing output file as it was. Also checks that the
// bundled examples are what the generator writes today.
#include "tests/cli/cli_fixture.h"

#include <filesystem>

// Runs the built korvane-cli on files in a scratch directory and on the bundled examples, and
// compares exit status, standard output and standard error with exact texts. Status 2 stands for
// wrong usage, 1 for a file that could not be read, converted or written in full, and 0 for
// success. The tests tell apart the commands that still print what was read before an error, info
// and list, from convert, which then writes nothing. ExampleLines is a small playback text shared
// by the listing, round trip and refusal tests.
static const std::string ExampleLines = "0 0 3d8f 0 5D4840D6F8740F 5c40 190 fc0\r\n"
                                        "1 7d0 9ec0 14 28 7a5f 28 8D4840D6202CC371C32CE0576098 "
                                        "0500000000000000";

TEST_F(Cli, WrongUsageExitsWithTwo) {
    // The test creates no a.pbf, and an input that cannot be opened gives status 1, so status 2
    // shows that the arguments are judged first. Some options are good for one command and refused
    // for another, as --chassis for check. Values of --format are case-sensitive, so FSE and UC8
    // are refused, although a file name may end in .FSE.
    const char* cases[] = {"",
                           "frobnicate x.pbf",
                           "info",
                           "convert a.pbf",
                           "convert a.pbf b.pbf c.pbf",
                           "info --chassis 0 a.pbf",
                           "info --chassis 4 a.pbf",
                           "info --chassis x a.pbf",
                           "info a.pbf --chassis",
                           "check --chassis 2 a.pbf",
                           "list --verbose a.pbf",
                           "render",
                           "render a.pbf",
                           "render a.pbf b c",
                           "render --rate 0 a.pbf b",
                           "render --rate 2.4M a.pbf b",
                           "render --rate 1e9 a.pbf b",
                           "render --rate a.pbf b",
                           "render --format uc16 a.pbf b",
                           "render --format UC8 a.pbf b",
                           "render --seed -1 a.pbf b",
                           "render --seed 1.5 a.pbf b",
                           "render --lead -1 a.pbf b",
                           "render --chassis 4 a.pbf b",
                           "render --noise a.pbf b",
                           "render --gain 3 a.pbf b",

                           "convert --format xml a.pbf -",
                           "convert --format FSE a.pbf -",
                           "convert a.pbf - --format",
                           "info --format fse a.pbf"};
    for (const char* args : cases) {
        CliRun r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        // The usage goes to standard error here, so that a pipe reading the output gets nothing;
        // asked for with --help it goes to standard output.
        EXPECT_NE(r.err.find("usage: korvane-cli"), std::string::npos) << args;
    }
}

TEST_F(Cli, HelpPrintsTheUsage) {
    for (const char* args : {"--help", "convert --help"}) {
        CliRun r = Run(args);
        EXPECT_EQ(r.status, 0);
        // rfind with position 0 tests for a beginning only. The general help and that of convert
        // share this first line, and what follows may differ.
        EXPECT_EQ(
            r.out.rfind(
                "usage: korvane-cli convert [--chassis N] [--format fse|pbf|json] INPUT OUTPUT\n",
                0),
            0u);
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(Cli, InfoPrintsTheHeaderLines) {
    CliRun r = Run(Quoted(Examples + "/scenario.fse"));
    EXPECT_EQ(r.status, 2); // a file alone is not a command
    // Both files hold the same scenario, so the kind of file must not show in the output. With
    // --chassis 2 the line about required chassis goes away, since the overlap of 3 then fits.
    for (const char* name : {"/scenario.fse", "/scenario.pbf"}) {
        r = Run("info " + Quoted(Examples + name));
        EXPECT_EQ(r.status, 0) << name;
        EXPECT_EQ(r.out, "Entries: 16\nOverlap: 3 at 14\nChassis: 1\n2 Chassis Required\n") << name;
        EXPECT_EQ(r.err, "");
        r = Run("info --chassis 2 " + Quoted(Examples + name));
        EXPECT_EQ(r.out, "Entries: 16\nOverlap: 3 at 14\nChassis: 2\n") << name;
    }
}

TEST_F(Cli, ListPrintsTheEntryLines) {
    WriteWholeFile(Path("run.pbf"), ExampleLines);
    CliRun r = Run("list " + Quoted(Path("run.pbf")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1\t0.000 us\t-20.0 dBm\tMode S56:\tPreamble: F\t5D4840D6F8740F\n"
                     "2\t10.000 us\t-30.0 dBm\tATCRBS:\t7700\n"
                     "3\t2000.500 us\t-10.0 dBm\tPulse:\tWidth: 1.000 us\n"
                     "4\t2001.000 us\t-45.5 dBm\tMode S112:\tPreamble: F\t"
                     "8D4840D6202CC371C32CE0576098\n"
                     "Dropped Bits: 5\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Cli, CheckIsSilentOnGoodFilesAndShowsTheMessageOtherwise) {
    for (const char* name : {"/scenario.fse", "/scenario.pbf"}) {
        CliRun r = Run("check " + Quoted(Examples + name));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out + r.err, "");
    }
    // The first line is good and the second has a type that is not hex, so there is one entry to
    // keep when reading stops.
    WriteWholeFile(Path("bad.pbf"), "0 0 8000 0 28\n1 0 zz 0 28\n");
    CliRun r = Run("check " + Quoted(Path("bad.pbf")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The message gives the reason, the bad field and then the whole line it came from.
    EXPECT_EQ(r.err, "korvane-cli: " + Path("bad.pbf") + ": Bad Type: zz; 1 0 zz 0 28\n");
    // info and list still print what was read before the bad line.
    r = Run("info " + Quoted(Path("bad.pbf")));
    // The status stays 1 although there is output, so a calling script can tell a partial reading
    // from a full one.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Entries: 1\nOverlap: 1 at 1\nChassis: 1\n");
    r = Run("list " + Quoted(Path("bad.pbf")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "1\t0.000 us\t  0.0 dBm\tPulse:\tWidth: 1.000 us\n");
}

TEST_F(Cli, OpeningMessagesQuoteThePathAsGiven) {
    // Two bytes are less than the header of four, so this fails as a read error and not as a wrong
    // version.
    WriteWholeFile(Path("short.fse"), "\xde\xb0");
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    // The third byte is 2 where a file of the right version has 1. The upper-case ending still
    // counts as a binary file.
    WriteWholeFile(Path("other.FSE"), std::string("\xde\xb0\x02\x00", 4));
    struct Case {
        std::string path, message;
    } cases[] = {
        {Path("absent.pbf"), "korvane-cli: " + Path("absent.pbf") + ": Unable to open file\n"},
        {Path("short.fse"), "korvane-cli: " + Path("short.fse") + ": Unable to read file\n"},
        {Path("other.FSE"), "korvane-cli: " + Path("other.FSE") + ": Wrong Version File\n"},
    };
    for (const Case& c : cases) {
        CliRun r = Run("info " + Quoted(c.path));
        EXPECT_EQ(r.status, 1) << c.path;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

// A binary file cut inside a record: check fails, info tells what was kept.
TEST_F(Cli, TruncatedBinaryFileKeepsTheWholeRecordsAndSaysSo) {
    std::string whole = ReadWholeFile(Examples + "/scenario.fse");
    // The header of 4 bytes, two whole records of 304 and 10 bytes of the third, 622 in all.
    WriteWholeFile(Path("cut.fse"), whole.substr(0, 4 + 2 * 304 + 10));
    std::string message = "korvane-cli: " + Path("cut.fse") +
                          ": Unable to read file: partial last record; 2 entries kept\n";
    CliRun r = Run("check " + Quoted(Path("cut.fse")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, message);
    r = Run("info " + Quoted(Path("cut.fse")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("Entries: 2\n", 0), 0u) << r.out;
}

// A JSON name for an endless device is read only up to the bound, by every
// command that reads it.
TEST_F(Cli, EndlessJsonInputIsRefusedAtTheBound) {
    // The link gives the device a name ending in .json, which is what selects the JSON reader.
    // /dev/zero never ends, so a reader without a bound would not return and the test would hang.
    std::filesystem::create_symlink("/dev/zero", Path("zero.json"));
    for (const std::string& command :
         {"check " + Quoted(Path("zero.json")),
          "convert " + Quoted(Path("zero.json")) + " " + Quoted(Path("out.fse")),
          "create " + Quoted(Path("zero.json")) + " " + Quoted(Path("out.fse"))}) {
        CliRun r = Run(command);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_NE(r.err.find("the input is larger than 256 MB"), std::string::npos) << r.err;
        // For convert and create this shows that the output is not opened before the input has
        // been read in full.
        EXPECT_EQ(ReadWholeFile(Path("out.fse")), "<missing>") << command;
    }
}

TEST_F(Cli, ConversionsRoundTripByteForByte) {
    CliRun r = Run("convert " + Quoted(Examples + "/scenario.fse") + " " + Quoted(Path("a.FSE")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(ReadWholeFile(Path("a.FSE")), ReadWholeFile(Examples + "/scenario.fse"));

    // The scenario needs two chassis, so a playback file can be written only with --chassis 2. The
    // binary copy above needed no such option.
    r = Run("convert --chassis 2 " + Quoted(Path("a.FSE")) + " " + Quoted(Path("b.pbf")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(ReadWholeFile(Path("b.pbf")), ReadWholeFile(Examples + "/scenario.pbf"));

    WriteWholeFile(Path("run.pbf"), ExampleLines);
    r = Run("convert " + Quoted(Path("run.pbf")) + " " + Quoted(Path("run.fse")));
    EXPECT_EQ(r.status, 0);
    // A name ending in .txt gets playback lines, like .pbf. The comparison below covers the line
    // ends too: CR LF between lines and none after the last, as in ExampleLines.
    r = Run("convert " + Quoted(Path("run.fse")) + " " + Quoted(Path("again.txt")));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(ReadWholeFile(Path("again.txt")), ExampleLines);
}

// A name ending in .json is a JSON entry file for every command.
TEST_F(Cli, JsonEntryFileIsAKindOfEveryCommand) {
    // The upper-case ending checks that the kind is found whatever the case of the name.
    std::string fse = Quoted(Examples + "/scenario.fse"), json = Quoted(Path("s.JSON"));
    EXPECT_EQ(Run("convert " + fse + " " + json).status, 0);
    EXPECT_EQ(ReadWholeFile(Path("s.JSON")).rfind("{\n  \"format\": \"korvane-entries\",", 0), 0u);
    CliRun r = Run("check " + json);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, "");
    // The same entries must print the same from either kind of file. For info, --chassis 2 is
    // given to both runs.
    for (const char* command : {"list ", "info --chassis 2 "})
        EXPECT_EQ(Run(command + json).out, Run(command + fse).out) << command;
    EXPECT_EQ(Run("convert " + json + " " + Quoted(Path("back.fse"))).status, 0);
    // Back from JSON to the same bytes: the JSON form loses nothing of the binary entries.
    EXPECT_EQ(ReadWholeFile(Path("back.fse")), ReadWholeFile(Examples + "/scenario.fse"));
    EXPECT_EQ(Run("convert --chassis 2 " + json + " " + Quoted(Path("s.pbf"))).status, 0);
    EXPECT_EQ(ReadWholeFile(Path("s.pbf")), ReadWholeFile(Examples + "/scenario.pbf"));

    // The first entry is good and leaves its other settings out; the second has a number as its
    // type. One entry is thus read before the error, which is reported by its index, entries[1].
    WriteWholeFile(Path("bad.json"), "{\"format\": \"korvane-entries\", \"version\": 1, "
                                     "\"entries\": [{\"type\": \"Pulse\"}, {\"type\": 1.5}]}");
    r = Run("list " + Quoted(Path("bad.json")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "korvane-cli: " + Path("bad.json") +
                  ": Bad Entry: entries[1].type: expected a type name (NoType, ModeS56, Atcrbs, "
                  "ModeS112, Pulse)\n");
    EXPECT_EQ(r.out.substr(0, 2), "1\t"); // what was read before is listed
    r = Run("convert " + Quoted(Path("bad.json")) + " " + Quoted(Path("bad.fse")));
    EXPECT_EQ(r.status, 1);
    // list shows the entry it has, but convert must not leave a file that looks complete with one
    // entry of two.
    EXPECT_EQ(ReadWholeFile(Path("bad.fse")), "<missing>");
}

TEST_F(Cli, RefusedConversionLeavesTheOutputAsItWas) {
    // A header of the right version with no records: the file opens without an error and is
    // refused only when there is nothing to save.
    WriteWholeFile(Path("empty.fse"), std::string("\xde\xb0\x01\x00", 4));
    // ExampleLines has no line end of its own, so one is added before the bad line. Four good
    // entries come first, and still none may reach the output.
    WriteWholeFile(Path("bad.pbf"), ExampleLines + "\r\n2 0 a000 0 28");
    struct Case {
        std::string args, message;
    } cases[] = {
        {"convert " + Quoted(Examples + "/scenario.fse") + " ",
         "korvane-cli: " + Examples +
             "/scenario.fse: 1 Chassis Available; 2 Chassis Required; --chassis 2 fits\n"},
        {"convert " + Quoted(Path("empty.fse")) + " ",
         "korvane-cli: " + Path("empty.fse") + ": There is no data to save\n"},
        {"convert " + Quoted(Path("bad.pbf")) + " ",
         "korvane-cli: " + Path("bad.pbf") + ": Bad Type: a000; 2 0 a000 0 28\n"},
        {"convert " + Quoted(Path("absent.fse")) + " ",
         "korvane-cli: " + Path("absent.fse") + ": Unable to open file\n"},
    };
    for (const Case& c : cases) {
        // Written again for each case, so that each starts from an existing file whatever the case
        // before did to it.
        WriteWholeFile(Path("out.pbf"), "precious");
        CliRun r = Run(c.args + Quoted(Path("out.pbf")));
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_EQ(r.err, c.message) << c.args;
        EXPECT_EQ(ReadWholeFile(Path("out.pbf")), "precious") << c.args;
    }
    // The directory does not exist. The input is good here, so the message must name the output
    // path.
    CliRun r =
        Run("convert " + Quoted(Examples + "/scenario.fse") + " " + Quoted(Path("absent/out.fse")));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "korvane-cli: " + Path("absent/out.fse") + ": Unable to create file\n");
}

TEST_F(Cli, BundledExamplesAreWhatTheGeneratorWrites) {
    // The generator is given the scratch directory and writes there, so the bundled files stay as
    // they are and the comparison is not of a file with itself.
    CliRun r = RunProgram(KORVANE_MAKE_EXAMPLES, Quoted(scratch.path), scratch.path);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"/scenario.fse", "/scenario.pbf"}) {
        std::string fresh = ReadWholeFile(scratch.path + name);
        // An absent file reads as the short text <missing>; the size check stops two of those from
        // passing as equal.
        EXPECT_GT(fresh.size(), 100u);
        EXPECT_EQ(fresh, ReadWholeFile(Examples + name)) << name;
    }
}
