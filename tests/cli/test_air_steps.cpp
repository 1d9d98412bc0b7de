// korvane-cli create's traffic and radar steps: the same seed gives the
// same bytes, the template is left as it was, the messages for bad settings
// and for more entries than the table holds, and the bundled examples.
#include "cli_fixture.h"

#include <string>

namespace {

// Runs korvane-cli create on scripts put together from JSON text and checks exit status, messages
// and the entries written. Traffic and Radar wrap a list of aircraft in a script of one step; a
// test that needs steps before it cuts off the first 11 characters, {"steps": [, and puts its own
// beginning in front. Create stores the script in the scratch directory and runs the command on
// it. Refused scripts are checked for their exact message and for leaving no output file, accepted
// ones by counting texts in the JSON output or by comparing bytes.
class AirSteps : public Cli {
  protected:
    CliRun Create(const std::string& script, const std::string& output,
                  const std::string& options = "") {
        // The script gets the same name at each call and replaces the one before, which is why the
        // expected messages can name s.json. The output is passed on as given: a path, or - for
        // standard output, which a test then reads from the run's out.
        WriteWholeFile(Path("s.json"), script);
        return Run("create " + options + " " + Quoted(Path("s.json")) + " " + Quoted(output));
    }
};

// A traffic step with the aircraft given (JSON objects) and the rest of
// the step's settings as given.
std::string Traffic(const std::string& aircraft,
                    const std::string& settings = "\"startTime\": 0, \"duration\": 3000000") {
    // The settings are followed by a comma, so they must hold at least one key and must not end in
    // a comma themselves. Errors in this step are reported as steps[0] until a test puts other
    // steps in front.
    return "{\"steps\": [{\"traffic\": {" + settings +
           ", \"receiver\": {\"lat\": 52.3, \"lon\": 4.76}, \"level\": {\"dbm\": -10, "
           "\"atRange\": 1}, \"aircraft\": [" +
           aircraft + "]}}]}";
}

const std::string Klm = "{\"address\": \"4840D6\", \"callsign\": \"KLM1023\", \"lat\": 52.45, "
                        "\"lon\": 4.9, \"alt\": 35000, \"track\": 270, \"speed\": 450}";

// n aircraft of their own addresses, as the aircraft of a step.
std::string Fleet(int n) {
    std::string aircraft;
    // Counting up from 100000 gives six decimal digits, which are also six hex digits, so the
    // addresses are valid and differ from each other. The comma goes before each aircraft but the
    // first, since JSON allows none after the last.
    for (int i = 0; i < n; i++)
        aircraft += std::string(i ? ", " : "") + "{\"address\": \"" + std::to_string(100000 + i) +
                    "\", \"lat\": 52.4, \"lon\": 4.8, \"alt\": 3000}";
    return aircraft;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search goes on one character after the start of the last match, so overlapping matches
    // count too: "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

} // namespace

TEST_F(AirSteps, TheSameSeedGivesTheSameBytes) {
    std::string script = Traffic(Klm + ", {\"address\": \"3C6586\", \"lat\": 52.1, \"lon\": 4.4, "
                                       "\"alt\": 12000, \"speed\": 250, \"verticalRate\": 500}");
    ASSERT_EQ(Create(script, Path("a.fse"), "--seed 9").status, 0);
    ASSERT_EQ(Create(script, Path("b.fse"), "--seed 9").status, 0);
    ASSERT_EQ(Create(script, Path("c.fse"), "--seed 10").status, 0);
    std::string a = ReadWholeFile(Path("a.fse"));
    // With 304 bytes a record after a header of 4, more than 6080 bytes means at least 20 entries.
    // The check also keeps the comparison below from passing on two absent files, which would both
    // read as <missing>.
    EXPECT_GT(a.size(), 20u * 304);
    EXPECT_EQ(a, ReadWholeFile(Path("b.fse")));
    // Without this, a create that ignored the seed would pass the comparison above as well.
    EXPECT_NE(a, ReadWholeFile(Path("c.fse")));
}

// Each squitter is an entry of the start-up template's settings; the
// user's template goes on after the step as it was before it.
TEST_F(AirSteps, EntriesOfTheirOwnAndTheTemplateAsItWas) {
    // The template and start steps come first, then the traffic step without its 11 opening
    // characters, so its own closing ]} ends the joined script.
    std::string script =
        "{\"seed\": 3, \"steps\": [{\"template\": {\"type\": \"Atcrbs\", \"atcrbsCode\": "
        "\"1200\", \"amplitude\": {\"value\": -20}}}, {\"start\": 5000000}, " +
        Traffic(Klm).substr(11, std::string::npos);
    // Cuts that closing ]} off again to add a create step after the traffic. Its two entries show
    // which template and which time the traffic step left behind.
    script = script.substr(0, script.size() - 2) + ", {\"create\": 2}]}";
    CliRun r = Create(script, "-", "--format json");
    ASSERT_EQ(r.status, 0) << r.err;
    // In 3 s: 5 to 8 position and as many velocity squitters, 2 to 4
    // acquisition squitters, 0 or 1 identification.
    size_t squitters = Count(r.out, "\"data\": \"8D4840D6") + Count(r.out, "\"data\": \"5D4840D6");
    // The bounds are the sums of the ranges above: 5 + 5 + 2 + 0 = 12 and 8 + 8 + 4 + 1 = 21.
    EXPECT_GE(squitters, 12u);
    EXPECT_LE(squitters, 21u);
    // Equal counts mean that the squitters have the checksum setting on and the two Atcrbs entries
    // do not.
    EXPECT_EQ(Count(r.out, "\"calcChecksum\": 1"), squitters);
    EXPECT_EQ(Count(r.out, "\"atcrbsCode\": \"1200\""), 2u);
    // The created entries start at the time set before the traffic step and lie 500 us apart, so
    // the squitters have not moved that time on. The comma in the searched text keeps a longer
    // number with the same first digits from matching.
    EXPECT_NE(r.out.find("\"startTime\": 5000000,"), std::string::npos);
    EXPECT_NE(r.out.find("\"startTime\": 5000500,"), std::string::npos);
}

TEST_F(AirSteps, BadSettingsAndTooManySquittersAreRefused) {
    struct Case {
        std::string script, message;
    };
    // Put second in its case, after a good aircraft, so that the message has to name aircraft[1]
    // and not just the first one.
    const std::string planeAt60000 = "{\"address\": \"3C6586\", \"lat\": 52.1, \"lon\": 4.4, "
                                     "\"alt\": 60000}";
    // Each script has one bad setting, and the message must give the full path to it, down to the
    // index in an inner array such as squitters[1]. Limits are tried from both sides where there
    // are two, as with 60000 and -1001 ft. In the case of 1000 aircraft, the four counts add up to
    // 38754 for each, hence 38754000 in all, above the 30000000 allowed.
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
        // 1000 aircraft for 6000 s, each with 15001 + 15001 + 1251 + 7501
        // squitters at the shortest intervals: refused before the work.
        {Traffic(Fleet(1000), "\"startTime\": 0, \"duration\": 6000000000"),
         "Bad Script: steps[0].traffic: 38754000 aircraft positions to work out are more than "
         "the 30000000 a step takes\n"},
    };
    for (const Case& c : cases) {
        CliRun r = Create(c.script, Path("out.fse"), "--seed 1");
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_EQ(r.err, "korvane-cli: " + Path("s.json") + ": " + c.message) << c.script;
        // The output name is shared by all cases and ReadWholeFile gives <missing> for a file that
        // is not there, so a file written by one case would show here.
        EXPECT_EQ(ReadWholeFile(Path("out.fse")), "<missing>") << c.script;
    }
}

TEST_F(AirSteps, MoreSquittersThanTheFreeRoomMakeNone) {
    // 20 aircraft over 400 s: some 41600 squitters, after 120 entries.
    std::string aircraft;
    // 10 + i runs from 10 to 29, always two digits, which makes six with the 4840 in front.
    for (int i = 0; i < 20; i++)
        aircraft += std::string(i ? ", " : "") + "{\"address\": \"4840" + std::to_string(10 + i) +
                    "\", \"lat\": 52.4, \"lon\": 4.8, \"alt\": 3000}";
    // About 2080 squitters for each aircraft, far below the 30000000 positions a step takes, so
    // the script gets past that limit and is refused for lack of room.
    std::string script = Traffic(aircraft, "\"startTime\": 0, \"duration\": 400000000");
    // The 120 pulses leave 36000 - 120 = 35880 entries free, the number in the expected message.
    // The traffic step is now the third, so the message names steps[2].
    script = "{\"steps\": [{\"template\": {\"type\": \"Pulse\"}}, {\"create\": 120}, " +
             script.substr(11);
    CliRun r = Create(script, Path("out.fse"), "--seed 1");
    EXPECT_EQ(r.status, 1);
    const std::string head = "korvane-cli: " + Path("s.json") + ": Bad Script: steps[2].traffic: ";
    const std::string tail = " squitters do not fit in the 35880 free entries\n";
    ASSERT_EQ(r.err.rfind(head, 0), 0u) << r.err;
    // Must hold before the lines below: with a shorter text the subtraction would wrap around and
    // substr would throw, and stoi would have no digits to read.
    ASSERT_GT(r.err.size(), head.size() + tail.size());
    EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail) << r.err;
    // stoi stops at the space after the number. The count depends on random intervals, so it is
    // held to a range and not to one value.
    int count = std::stoi(r.err.substr(head.size()));
    EXPECT_GT(count, 40000);
    EXPECT_LT(count, 43000);
    EXPECT_EQ(ReadWholeFile(Path("out.fse")), "<missing>");
}

// The bundled traffic script and the playback file it makes.
TEST_F(AirSteps, BundledTrafficExampleIsWhatCreateWrites) {
    // No --seed is given, so the bytes can only match if the script gives the same result on each
    // run by itself.
    CliRun r = Run("create " + Quoted(Examples + "/traffic-script.json") + " " +
                   Quoted(Path("traffic.pbf")));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string fresh = ReadWholeFile(Path("traffic.pbf"));
    // Two absent files would compare equal as <missing>; the size rules that out.
    EXPECT_GT(fresh.size(), 100000u);
    EXPECT_EQ(fresh, ReadWholeFile(Examples + "/traffic.pbf"));
}

namespace {

// A radar step over the aircraft given, with the settings given after the
// site.
std::string Radar(const std::string& aircraft,
                  const std::string& settings = "\"rotation\": 4.8, \"beamwidth\": 2.4, "
                                                "\"prf\": 250, \"modes\": [\"A\", \"S11\"]") {
    // The duration of 4800000 us is one turn of the antenna at the default rotation of 4.8 s.
    return "{\"steps\": [{\"radar\": {\"startTime\": 0, \"duration\": 4800000, \"site\": "
           "{\"lat\": 52.3, \"lon\": 4.76}, " +
           settings + ", \"level\": {\"dbm\": -10, \"atRange\": 1}, \"aircraft\": [" + aircraft +
           "]}}]}";
}

// The same over 6000 s.
std::string LongRadar(const std::string& aircraft, const std::string& settings) {
    std::string script = Radar(aircraft, settings);
    // The duration stands before the settings, so the first match is the right one. The 7 is the
    // length of the text replaced; if Radar's duration changes, find fails and replace throws.
    return script.replace(script.find("4800000"), 7, "6000000000");
}

// Has no address. It starts with the brace, so a test can add keys in front by dropping the first
// character.
const std::string Squawking = "{\"squawk\": \"7000\", \"lat\": 52.5, \"lon\": 4.76, \"alt\": 3500}";

} // namespace

TEST_F(AirSteps, RadarBadSettingsAndTooManyRepliesAreRefused) {
    struct Case {
        std::string script, message;
    };
    // A beam of 360 degrees has every aircraft in it at all times, so each interrogation is
    // answered and the reply counts can be worked out exactly.
    const std::string everyone = "\"rotation\": 4.8, \"beamwidth\": 360, \"prf\": 2000, "
                                 "\"modes\": [\"A\", \"C\"]";
    // The last case is one entry short of fitting: 2000 a second for 4.8 s makes 9600 replies, and
    // 36000 - 26401 leaves 9599. The case before it makes 2000 * 6000 = 12000000 interrogations,
    // and three aircraft take that over the limit of positions.
    const Case cases[] = {
        {Radar("{\"squawk\": \"7008\", \"lat\": 52.5, \"lon\": 4.76, \"alt\": 3500}"),
         "Bad Script: steps[0].radar.aircraft[0].squawk: expected four octal digits\n"},
        {Radar("{\"lat\": 52.5, \"lon\": 4.76, \"alt\": 3500}"),
         "Bad Script: steps[0].radar.aircraft[0].squawk: expected four octal digits\n"},
        {Radar("{\"squawk\": \"700\", \"lat\": 52.5, \"lon\": 4.76, \"alt\": 3500}"),
         "Bad Script: steps[0].radar.aircraft[0].squawk: expected four octal digits\n"},
        {Radar("{\"squawk\": \"7000\", \"modeS\": 1, \"lat\": 52.5, \"lon\": 4.76, \"alt\": 0}"),
         "Bad Script: steps[0].radar.aircraft[0].modeS: expected true or false\n"},
        {Radar(Squawking, "\"rotation\": 4.8, \"beamwidth\": 2.4, \"prf\": 250, \"modes\": "
                          "[\"A\", \"S6\"]"),
         "Bad Script: steps[0].radar.modes[1]: expected an array of \"A\", \"C\", \"S11\", "
         "\"S4\", \"S5\"\n"},
        {Radar(Squawking, "\"rotation\": 4.8, \"beamwidth\": 2.4, \"prf\": 250, \"modes\": []"),
         "Bad Script: steps[0].radar.modes: expected an array of \"A\", \"C\", \"S11\", \"S4\", "
         "\"S5\"\n"},
        {Radar(Squawking, "\"rotation\": 4.8, \"beamwidth\": 2.4, \"prf\": 0, \"modes\": [\"A\"]"),
         "Bad Script: steps[0].radar.prf: expected a number of interrogations a second above 0, "
         "at most 2000\n"},
        {Radar(Squawking, "\"rotation\": -1, \"beamwidth\": 2.4, \"prf\": 250, \"modes\": [\"A\"]"),
         "Bad Script: steps[0].radar.rotation: expected a number of s above 0, at most 3600\n"},
        // 12000000 interrogations of 3 aircraft.
        {LongRadar(Squawking + ", " + Squawking + ", " + Squawking, everyone),
         "Bad Script: steps[0].radar: 36000000 aircraft positions to work out are more than the "
         "30000000 a step takes\n"},
        // 2000 interrogations a second for 4.8 s, all answered, after 26401 entries.
        {"{\"steps\": [{\"template\": {\"type\": \"Pulse\"}}, {\"create\": 26401}, " +
             Radar(Squawking, everyone).substr(11),
         "Bad Script: steps[2].radar: 9600 replies do not fit in the 9599 free entries\n"},
    };
    for (const Case& c : cases) {
        const std::string& script = c.script;
        CliRun r = Create(script, Path("out.fse"), "--seed 1");
        EXPECT_EQ(r.status, 1) << script;
        EXPECT_EQ(r.err, "korvane-cli: " + Path("s.json") + ": " + c.message) << script;
        EXPECT_EQ(ReadWholeFile(Path("out.fse")), "<missing>") << script;
    }
}

// Mode S modes are answered only by an aircraft with Mode S and an
// address; Mode A by every aircraft.
TEST_F(AirSteps, RadarModeSOnlyFromAircraftWithAnAddress) {
    const std::string all = "\"rotation\": 4.8, \"beamwidth\": 360, \"prf\": 10, \"modes\": "
                            "[\"A\", \"S11\"]";
    // Three aircraft in one place with one squawk: the first without an address, the second with
    // an address but modeS false, the third with an address and modeS left at its default. Only
    // the address tells their Mode S replies apart.
    const std::string planes = Squawking + ", {\"address\": \"4840D6\", \"modeS\": false, " +
                               Squawking.substr(1) + ", {\"address\": \"3C6586\", " +
                               Squawking.substr(1);
    CliRun r = Create(Radar(planes, all), "-", "--format json");
    ASSERT_EQ(r.status, 0) << r.err;
    // 48 interrogations: 24 A answered by all three, 24 S11 by 3C6586 alone.
    EXPECT_EQ(Count(r.out, "\"type\": \"Atcrbs\""), 72u);
    // This count and the one of all ModeS56 entries must agree; a reply from 4840D6 would raise
    // only the second.
    EXPECT_EQ(Count(r.out, "\"data\": \"5D3C6586000000\""), 24u);
    EXPECT_EQ(Count(r.out, "\"type\": \"ModeS56\""), 24u);
}

// The bundled radar script and the files it produces, in all three kinds.
TEST_F(AirSteps, BundledRadarExampleIsWhatCreateWrites) {
    for (const char* kind : {"fse", "json", "pbf"}) {
        // The ending of the output name picks the kind of file, so one script covers all three
        // writers.
        std::string name = std::string("/radar.") + kind;
        CliRun r = Run("create " + Quoted(Examples + "/radar-script.json") + " " +
                       Quoted(scratch.path + name));
        ASSERT_EQ(r.status, 0) << r.err;
        std::string fresh = ReadWholeFile(scratch.path + name);
        // Keeps an absent file, read as <missing>, from passing as equal to another.
        EXPECT_GT(fresh.size(), 500u);
        EXPECT_EQ(fresh, ReadWholeFile(Examples + name)) << name;
    }
}
