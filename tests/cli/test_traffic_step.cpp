// korvane-cli create's traffic step: the same seed gives the same bytes,
// the template is left as it was, the messages for bad settings and for
// more squitters than the table holds, and the bundled traffic example.
#include "cli_fixture.h"

#include <string>

namespace {

// Drives the create command as a separate process. Create puts the script text into s.json in the
// test's scratch folder and runs the command on it, handing back exit status and both output
// streams. The scripts come from Traffic, which builds a document with one traffic step; tests
// that need other steps around it cut that text at fixed offsets and splice theirs in. Results are
// judged by exact bytes, by counting pieces of the JSON output, or by the error text and the
// absence of an output file.
class TrafficStep : public Cli {
  protected:
    CliRun Create(const std::string& script, const std::string& output,
                  const std::string& options = "") {
        WriteWholeFile(Path("s.json"), script);
        return Run("create " + options + " " + Quoted(Path("s.json")) + " " + Quoted(output));
    }
};

// A traffic step with the aircraft given (JSON objects) and the rest of
// the step's settings as given.
std::string Traffic(const std::string& aircraft,
                    const std::string& settings = "\"startTime\": 0, \"duration\": 3000000") {
    // Callers depend on this exact layout: the opening {"steps": [ is 11 characters and the
    // closing ]} is 2, and both are cut off by number. Change the spacing here and the spliced
    // scripts are no longer valid JSON.
    return "{\"steps\": [{\"traffic\": {" + settings +
           ", \"receiver\": {\"lat\": 52.3, \"lon\": 4.76}, \"level\": {\"dbm\": -10, "
           "\"atRange\": 1}, \"aircraft\": [" +
           aircraft + "]}}]}";
}

// The address reappears as the start of the squitter data that the template test counts, so the
// two must change together.
const std::string Klm = "{\"address\": \"4840D6\", \"callsign\": \"KLM1023\", \"lat\": 52.45, "
                        "\"lon\": 4.9, \"alt\": 35000, \"track\": 270, \"speed\": 450}";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

} // namespace

TEST_F(TrafficStep, TheSameSeedGivesTheSameBytes) {
    std::string script = Traffic(Klm + ", {\"address\": \"3C6586\", \"lat\": 52.1, \"lon\": 4.4, "
                                       "\"alt\": 12000, \"speed\": 250, \"verticalRate\": 500}");
    // One script with three runs: two with seed 9 must agree, and the one with seed 10 must
    // differ, which shows that the seed really reaches the output.
    ASSERT_EQ(Create(script, Path("a.fse"), "--seed 9").status, 0);
    ASSERT_EQ(Create(script, Path("b.fse"), "--seed 9").status, 0);
    ASSERT_EQ(Create(script, Path("c.fse"), "--seed 10").status, 0);
    std::string a = ReadWholeFile(Path("a.fse"));
    // A floor of 6080 bytes. Without it two absent files would pass as equal, since both read back
    // as "<missing>".
    EXPECT_GT(a.size(), 20u * 304);
    EXPECT_EQ(a, ReadWholeFile(Path("b.fse")));
    EXPECT_NE(a, ReadWholeFile(Path("c.fse")));
}

// Each squitter is an entry of the start-up template's settings; the
// user's template goes on after the step as it was before it.
TEST_F(TrafficStep, EntriesOfTheirOwnAndTheTemplateAsItWas) {
    // Four steps are joined here: template, start, traffic, create. The substr(11) drops {"steps":
    // [ from Traffic's text, so that its step object follows the two written by hand.
    std::string script =
        "{\"seed\": 3, \"steps\": [{\"template\": {\"type\": \"Atcrbs\", \"atcrbsCode\": "
        "\"1200\", \"amplitude\": {\"value\": -20}}}, {\"start\": 5000000}, " +
        Traffic(Klm).substr(11, std::string::npos);
    // Removes the closing ]} of the steps array and the document, appends the create step and
    // closes both again.
    script = script.substr(0, script.size() - 2) + ", {\"create\": 2}]}";
    CliRun r = Create(script, "-", "--format json");
    ASSERT_EQ(r.status, 0) << r.err;
    // In 3 s: 5 to 8 position and as many velocity squitters, 2 to 4
    // acquisition squitters, 0 or 1 identification.
    size_t squitters = Count(r.out, "\"data\": \"8D4840D6") + Count(r.out, "\"data\": \"5D4840D6");
    // The bounds are the sums of the ranges above: 5 + 5 + 2 + 0 = 12 and 8 + 8 + 4 + 1 = 21.
    EXPECT_GE(squitters, 12u);
    EXPECT_LE(squitters, 21u);
    // Equality works both ways: it fails if a squitter lacks the flag, and also if the two entries
    // made from the user's template carry it.
    EXPECT_EQ(Count(r.out, "\"calcChecksum\": 1"), squitters);
    // Exactly two, from the create step: more would mean that squitters took over the user's code,
    // fewer that the traffic step changed the template.
    EXPECT_EQ(Count(r.out, "\"atcrbsCode\": \"1200\""), 2u);
    // The start set before the traffic step still holds after it: the first created entry is at
    // 5000000 us and the second 500 us later.
    EXPECT_NE(r.out.find("\"startTime\": 5000000,"), std::string::npos);
    EXPECT_NE(r.out.find("\"startTime\": 5000500,"), std::string::npos);
}

// A refusal must name the path of the offending setting, with indexes counted from 0, and must
// write no file.
TEST_F(TrafficStep, BadSettingsAndTooManySquittersAreRefused) {
    struct Case {
        std::string script, message;
    };
    // Placed second, after a good aircraft, so that the message has to say aircraft[1] and not
    // just the first index.
    const std::string planeAt60000 = "{\"address\": \"3C6586\", \"lat\": 52.1, \"lon\": 4.4, "
                                     "\"alt\": 60000}";
    // Each script breaks one rule and is otherwise acceptable, so the message can be matched
    // whole. The numeric cases lie just past a limit where that matters, as -1001 against -1000;
    // in the duration case 5999000000 + 2000000 = 6001000000 is over the limit although each
    // number alone is below it.
    const Case cases[] = {
        {Traffic(Klm + ", " + planeAt60000),
         "Bad Script: steps[0].traffic.aircraft[1].alt: 60000 is above 50175 ft\n"},
        {Traffic("{\"address\": \"3C6586\", \"lat\": 52.1, \"lon\": 4.4, \"alt\": -1001}"),
         "Bad Script: steps[0].traffic.aircraft[0].alt: -1001 is below -1000 ft\n"},
        {Traffic("{\"lat\": 52.1, \"lon\": 4.4, \"alt\": 100}"),
         "Bad Script: steps[0].traffic.aircraft[0].address: expected six hex digits\n"},
        {Traffic("{\"address\": \"3C658\", \"lat\": 52.1, \"lon\": 4.4, \"alt\": 100}"),
         "Bad Script: steps[0].traffic.aircraft[0].address: expected six hex digits\n"},
        {Traffic("{\"address\": \"3C6586\", \"callsign\": \"klm1\", \"lat\": 52.1, \"lon\": "
                 "4.4, \"alt\": 100}"),
         "Bad Script: steps[0].traffic.aircraft[0].callsign: expected up to 8 of A-Z, 0-9 and "
         "space\n"},
        {Traffic("{\"address\": \"3C6586\", \"category\": \"E1\", \"lat\": 52.1, \"lon\": 4.4, "
                 "\"alt\": 100}"),
         "Bad Script: steps[0].traffic.aircraft[0].category: expected a category set A-D and a "
         "digit 0-7, as \"A3\"\n"},
        {Traffic("{\"address\": \"3C6586\", \"lat\": 91, \"lon\": 4.4, \"alt\": 100}"),
         "Bad Script: steps[0].traffic.aircraft[0].lat: 91 is above 90 degrees\n"},
        {Traffic("{\"address\": \"3C6586\", \"lat\": 52, \"lon\": 4.4, \"alt\": 100, "
                 "\"squitters\": [\"position\", \"surface\"]}"),
         "Bad Script: steps[0].traffic.aircraft[0].squitters[1]: expected an array of "
         "\"position\", \"velocity\", \"identification\", \"acquisition\"\n"},
        {Traffic("{\"address\": \"3C6586\", \"lat\": 52, \"lon\": 4.4, \"alt\": 100, "
                 "\"waypoints\": [{\"lat\": 52.2}]}"),
         "Bad Script: steps[0].traffic.aircraft[0].waypoints[0].lon: expected a number of "
         "degrees, -180..180\n"},
        {Traffic("{\"address\": \"3C6586\", \"lat\": 52, \"lon\": 4.4, \"alt\": 100, "
                 "\"heading\": 3}"),
         "Bad Script: steps[0].traffic.aircraft[0].heading: unknown key\n"},
        {Traffic(Klm, "\"startTime\": 5999000000, \"duration\": 2000000"),
         "Bad Script: steps[0].traffic.duration: startTime + duration is above 6000000000 us\n"},
        {Traffic(Klm, "\"duration\": 2000000"),
         "Bad Script: steps[0].traffic.startTime: expected a number of us, 0..6000000000\n"},
    };
    for (const Case& c : cases) {
        CliRun r = Create(c.script, Path("out.fse"), "--seed 1");
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_EQ(r.err, "korvane-cli: " + Path("s.json") + ": " + c.message) << c.script;
        // The cases share one scratch folder, so a file left by an earlier case would show up here
        // too.
        EXPECT_EQ(ReadWholeFile(Path("out.fse")), "<missing>") << c.script;
    }
}

TEST_F(TrafficStep, MoreSquittersThanTheFreeRoomMakeNone) {
    // 20 aircraft over 400 s: some 41600 squitters, after 120 entries.
    std::string aircraft;
    // The numbers 10 to 29 keep each address at six digits, 484010 to 484029, and all of them
    // different.
    for (int i = 0; i < 20; i++)
        aircraft += std::string(i ? ", " : "") + "{\"address\": \"4840" + std::to_string(10 + i) +
                    "\", \"lat\": 52.4, \"lon\": 4.8, \"alt\": 3000}";
    std::string script = Traffic(aircraft, "\"startTime\": 0, \"duration\": 400000000");
    // With the template and create steps in front, the traffic step becomes steps[2], and 120
    // entries are taken before it runs; the 35880 left imply a table of 36000.
    script = "{\"steps\": [{\"template\": {\"type\": \"Pulse\"}}, {\"create\": 120}, " +
             script.substr(11);
    CliRun r = Create(script, Path("out.fse"), "--seed 1");
    EXPECT_EQ(r.status, 1);
    const std::string head = "korvane-cli: " + Path("s.json") + ": Bad Script: steps[2].traffic: ";
    const std::string tail = " squitters do not fit in the 35880 free entries\n";
    // The head and tail are checked apart because the count between them is tested as a range.
    // These two checks are ASSERTs since the substr and stoi below need a message of at least this
    // length.
    ASSERT_EQ(r.err.rfind(head, 0), 0u) << r.err;
    ASSERT_GT(r.err.size(), head.size() + tail.size());
    EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail) << r.err;
    // stoi stops at the space after the number, so the rest of the message does no harm.
    int count = std::stoi(r.err.substr(head.size()));
    // 20 aircraft x 400 s x 5.2 squitters a second is 41600; the bounds accept 5 to 5.375 a second
    // for each aircraft.
    EXPECT_GT(count, 40000);
    EXPECT_LT(count, 43000);
    // The 120 entries created before the failing step are not written either.
    EXPECT_EQ(ReadWholeFile(Path("out.fse")), "<missing>");
}

// The bundled traffic script and the playback file it makes.
TEST_F(TrafficStep, BundledTrafficExampleIsWhatCreateWrites) {
    // Calls Run directly because the script is a bundled file, not text for s.json. No --seed is
    // passed, so the script alone has to settle the bytes.
    CliRun r = Run("create " + Quoted(Examples + "/traffic-script.json") + " " +
                   Quoted(Path("traffic.pbf")));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string fresh = ReadWholeFile(Path("traffic.pbf"));
    EXPECT_GT(fresh.size(), 100000u);
    // A change to the script or to the way traffic is generated breaks this equality until the
    // bundled playback file is made again with the same command.
    EXPECT_EQ(fresh, ReadWholeFile(Examples + "/traffic.pbf"));
}
