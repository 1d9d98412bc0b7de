// The JSON entry file: the form of each kind of field, hand-written files
// that leave keys out, the messages for bad files, and the intake it shares
// with the binary file.
#include "file_fixture.h"
#include "files/binary_file.h"
#include "files/json_entry_fields.h"
#include "files/json_entry_file.h"
#include "files/json_parse.h"
#include "files/json_value.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

// FormatEntryObject returns the length of the text it wrote. The string is built from that length,
// so it does not depend on a terminating zero in the buffer.
std::string Format(const Entry& e) {
    char text[EntryObjectTextSize];
    return std::string(text, static_cast<size_t>(FormatEntryObject(&e, 0, text)));
}

// Reads text as a JSON entry file into the table.
void ReadJsonText(const std::string& text, double offset = 0.0) {
    // Every JSON text in these tests that is not already in a file goes this way. The offset is
    // added to the start times, so a startTime of 10 read with an offset of 100.0 lands at 110.
    ReadTextWith(ReadJsonEntries, text, offset);
}

// Wraps the entries in a complete header on one line. The header takes 56 characters, so the first
// entry starts in column 57. The columns expected in BadFiles rest on this, and any change to the
// text here moves them.
std::string FileOf(const std::string& entries) {
    return "{\"format\": \"korvane-entries\", \"version\": 1, \"entries\": [" + entries + "]}";
}

// The record as its encoded bytes. Comparing these tells apart what == on doubles cannot, such as
// -0.0 from 0.0 or two NaNs with different bits. It also takes in the reserved bytes and the bytes
// after a string's end.
std::string Image(const Entry& e) {
    uint8_t bytes[EntrySize];
    EncodeEntry(&e, bytes);
    return std::string(reinterpret_cast<char*>(bytes), EntrySize);
}

// One change to a default entry and the text it must lead to. The test searches the whole entry
// text for shown, so shown has to be distinctive enough not to match another field by chance.
struct FieldCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*set)(Entry* e);
    const char* shown; // a part of the entry's text
};

// A value outside the names of its own field falls back to a number: Delay has a name for spacing
// but is a bare 4 for amplitude, and type 9 has no name. A code of up to 12 bits is four octal
// digits in a string, so 5000, which is beyond 4095, is written as a decimal number instead. Zeros
// at the end of a bit list are left out, but a zero between two numbers keeps its place, as in [5,
// 0, 3].
const FieldCase FieldCases[] = {
    {"type by name", [](Entry* e) { e->type = ModeS112; }, "\"type\": \"ModeS112\""},
    {"type outside the names", [](Entry* e) { e->type = 9; }, "\"type\": 9"},
    {"whole number", [](Entry* e) { e->batchCount = -20; }, "\"batchCount\": -20"},
    {"shortest real", [](Entry* e) { e->startTime = 1234.575; }, "\"startTime\": 1234.575"},
    {"large real", [](Entry* e) { e->startTime = 6e9; }, "\"startTime\": 6000000000"},
    {"real in exponent form", [](Entry* e) { e->spacing.max = 1e300; }, "\"max\": 1e+300"},
    {"small real", [](Entry* e) { e->spacing.step = 2.5e-8; }, "\"step\": 2.5e-08"},
    {"fraction", [](Entry* e) { e->spacing.step = 0.1; }, "\"step\": 0.1"},
    {"negative zero", [](Entry* e) { e->spacing.min = -0.0; }, "\"min\": -0.0"},
    {"not a number", [](Entry* e) { e->amplitude.step = std::numeric_limits<double>::quiet_NaN(); },
     "\"step\": \"NaN\""},
    {"infinity", [](Entry* e) { e->width.min = HUGE_VAL; }, "\"min\": \"Infinity\""},
    {"minus infinity", [](Entry* e) { e->width.max = -HUGE_VAL; }, "\"max\": \"-Infinity\""},
    {"spacing mode Delay", [](Entry* e) { e->spacing.mode = Delay; }, "\"mode\": \"Delay\""},
    {"amplitude mode beyond its names", [](Entry* e) { e->amplitude.mode = Delay; }, "\"mode\": 4"},
    {"code mode by name", [](Entry* e) { e->atcrbsMode = Increment; },
     "\"atcrbsMode\": \"Increment\""},
    {"code in octal", [](Entry* e) { e->atcrbsCode = 07700; }, "\"atcrbsCode\": \"7700\""},
    {"code beyond 12 bits", [](Entry* e) { e->atcrbsMask = 5000; }, "\"atcrbsMask\": 5000"},
    {"hex string", [](Entry* e) { std::strcpy(e->modeS56.data, "5D4840D6000000"); },
     "\"data\": \"5D4840D6000000\""},
    {"bit numbers",
     [](Entry* e) { e->modeS112.droppedBits[0] = 1, e->modeS112.droppedBits[1] = 112; },
     "\"droppedBits\": [1, 112]"},
    {"bit list out of order",
     [](Entry* e) { e->modeS56.invertedBits[0] = 5, e->modeS56.invertedBits[2] = 3; },
     "\"invertedBits\": [5, 0, 3]"},
    {"reserved bytes when not zero", [](Entry* e) { e->width.reserved[3] = 0xAB; },
     "\"reserved\": [0, 0, 0, 171]}"},
    {"bytes after a string's end when not zero", [](Entry* e) { e->modeS112.data[30] = 7; },
     "\"dataTail\": [0, 7], \"mask\""},
    {"NaN of other bits",
     [](Entry* e) {
         // A quiet NaN with its lowest bit set, unlike the usual one, so the plain "NaN" form
         // would lose that bit. The bits are copied in with memcpy because no double literal gives
         // them.
         uint64_t bits = 0xFFF8000000000001u;
         std::memcpy(&e->spacing.min, &bits, sizeof bits);
     },
     "\"min\": \"NaN:FFF8000000000001\""},
};

} // namespace

// Each kind of field in its form, and the form reads back to the same bytes.
TEST(JsonEntryFields, EachKindHasItsFormAndReadsBack) {
    for (const FieldCase& c : FieldCases) {
        Entry e;
        SetTemplateDefaults(&e);
        c.set(&e);
        std::string text = Format(e);
        EXPECT_NE(text.find(c.shown), std::string::npos) << c.what << "\n" << text;
        Entry back;
        std::memset(&back, 0xAA, sizeof back); // every field must be read
        // Reserved bytes that are zero do not appear in the text, so the reader has nothing to set
        // them from. Left at 0xAA they would make the comparison at the end fail for nearly every
        // case.
        for (VariedValue* v : {&back.spacing, &back.amplitude, &back.width})
            std::memset(v->reserved, 0, sizeof v->reserved);
        std::string error;
        JsonValue object;
        std::string parsed = text;
        ASSERT_TRUE(ParseJsonValue(&parsed, &object, &error)) << error;
        ASSERT_TRUE(ApplyEntryObject(object, &back, "e", &error)) << c.what << ": " << error;
        // The strings and bit lists of back also began as 0xAA and were not cleared. Equal bytes
        // therefore show that a short string or list sets the rest of its field to zero.
        EXPECT_TRUE(Image(back) == Image(e)) << c.what;
    }
}

// One line per record field, in record order.
TEST(JsonEntryFields, OneLinePerFieldInRecordOrder) {
    Entry e;
    SetTemplateDefaults(&e);
    // The whole text is compared, so this pins the start-up defaults as well as the layout:
    // spacing 500, mask 7777, preambles 15. Nested objects stay on the line of their field, and
    // reserved and dataTail are absent because their bytes are zero.
    EXPECT_EQ(Format(e),
              "{\n"
              "  \"type\": \"NoType\",\n"
              "  \"batchCount\": 0,\n"
              "  \"startTime\": 0,\n"
              "  \"spacing\": {\"value\": 500, \"min\": 0, \"max\": 0, \"step\": 0, \"mode\": "
              "\"Fixed\"},\n"
              "  \"amplitude\": {\"value\": 0, \"min\": 0, \"max\": 0, \"step\": 0, \"mode\": "
              "\"Fixed\"},\n"
              "  \"width\": {\"value\": 0, \"min\": 0, \"max\": 0, \"step\": 0, \"mode\": "
              "\"Fixed\"},\n"
              "  \"atcrbsCode\": \"0000\",\n"
              "  \"atcrbsMask\": \"7777\",\n"
              "  \"atcrbsMode\": \"Fixed\",\n"
              "  \"modeS112\": {\"data\": \"8800000000000000000000000000\", \"mask\": "
              "\"0000000000000000000000000000\", \"droppedBits\": [], \"invertedBits\": [], "
              "\"preamble\": 15, \"dataMode\": \"Fixed\", \"randomPreamble\": 0, "
              "\"calcChecksum\": 0},\n"
              "  \"modeS56\": {\"data\": \"58000000000000\", \"mask\": \"00000000000000\", "
              "\"invertedBits\": [], \"preamble\": 15, \"dataMode\": \"Fixed\", "
              "\"randomPreamble\": 0, \"calcChecksum\": 0}\n"
              "}");
}

// Keys left out keep the values of the start-up template; what is given
// passes the intake's clean-up like any loaded record.
TEST(JsonEntryFile, MissingKeysTakeTheDefaults) {
    StartAfresh();
    // The first entry gives a few keys of a Pulse. The second gives values that the intake has to
    // change: a start between grid points, an amplitude of -12.3 with a mode, a short lower-case
    // hex string and a bit number above 112.
    ReadJsonText(FileOf("{\"type\": \"Pulse\", \"startTime\": 10, \"width\": {\"value\": 2}},"
                        "{\"type\": \"ModeS112\", \"startTime\": 10.01, \"amplitude\": {\"value\": "
                        "-12.3, \"mode\": \"Random\"}, \"modeS112\": {\"data\": \"8d\", "
                        "\"droppedBits\": [200, 7]}}"),
                 100.0);
    // The streamed ShownMessages[0] is evaluated just when the assertion fails, which means there
    // is a message to index.
    ASSERT_TRUE(ShownMessages.empty()) << ShownMessages[0];
    ASSERT_EQ(Korvane.EntryCount, 2);
    // The expected records start from DefaultEntry, so each field not assigned below is checked to
    // have kept its default.
    Entry pulse = Korvane.DefaultEntry;
    pulse.type = Pulse;
    pulse.startTime = 110.0;
    pulse.width.value = 2.0;
    EXPECT_TRUE(Image(*Korvane.EntryTable[0]) == Image(pulse));
    Entry s = Korvane.DefaultEntry;
    s.type = ModeS112;
    // 10.01 plus the offset of 100 gives 110.01, which the intake moves to 110.0.
    s.startTime = 110.0;       // on the grid
    s.amplitude.value = -12.5; // on the grid; the mode reset to Fixed
    // The given "8d" is put in upper case and filled with zeros to the full 28 digits.
    std::strcpy(s.modeS112.data, "8D00000000000000000000000000");
    // The refused 200 leaves a zero in slot 0, and 7 stays in slot 1: the list is not closed up.
    s.modeS112.droppedBits[1] = 7; // 200 names no bit
    // The text gives this entry no width, yet the intake leaves it at 0.1, the least width it lets
    // through.
    s.width.value = 0.1;
    EXPECT_TRUE(Image(*Korvane.EntryTable[1]) == Image(s));
}

TEST(JsonEntryFile, EmptyTableWritesAnEmptyListAndReadsBack) {
    StartAfresh();
    FILE* f = std::tmpfile();
    ASSERT_TRUE(WriteJsonEntries(f));
    // A stream that was written has to be repositioned before it is read, and the text starts at
    // the beginning.
    std::rewind(f);
    char text[200] = {};
    // Both constructor arguments are evaluated before the string is built, so fread has filled the
    // buffer by then, and its count sets the length.
    EXPECT_EQ(std::string(text, std::fread(text, 1, sizeof text - 1, f)),
              "{\n  \"format\": \"korvane-entries\",\n  \"version\": 1,\n  \"entries\": []\n}\n");
    // The fread above left the stream at its end. Without this the reader would find an empty text
    // and report a missing value.
    std::rewind(f);
    ReadJsonEntries(nullptr, f, 0.0);
    std::fclose(f);
    EXPECT_TRUE(ShownMessages.empty());
    EXPECT_EQ(Korvane.EntryCount, 0);
}

namespace {

// A faulty text, the start of the message it must give and the number of entries read before the
// fault.
struct BadFileCase {
    // A std::string and not a char pointer, because one case has a zero byte in the middle, where
    // a C string would end.
    std::string text;
    const char* message;
    int entriesKept;
};

// "1, 1, ..., 1", count of them.
std::string Numbers(int count) {
    std::string list;
    for (int i = 0; i < count; i++)
        list += i == 0 ? "1" : ", 1";
    return list;
}

// 17 characters long, which the expected columns count on. It has to stay above BadFiles: both are
// built at start-up in the order of their definitions, and BadFiles copies from it.
const std::string Pulse1 = "{\"type\": \"Pulse\"}";

// Faults in the JSON itself are placed by line and column, faults in a value by its path. For the
// stray brace after Pulse1 and a comma the column is 56 + 17 + 1 + 1 = 75. Both 1e400 and 2e308
// are beyond the largest double, about 1.8e308, but the first is reported by column and the second
// by path. The runs of 100000 brackets are refused at the first bracket that stands where no array
// belongs, however deep the rest would go.
const BadFileCase BadFiles[] = {
    {"", "Bad Entry: line 1, column 1: expected a value, found the end of the text", 0},
    {FileOf(Pulse1 + ",}"), "Bad Entry: line 1, column 75: expected a value", 1},
    {"{\n\"format\": \"korvane-entries\" \"version\": 1}",
     "Bad Entry: line 2, column 29: expected ',' or '}' after a value in an object", 0},
    {"[]", "Bad Entry: expected an object with \"format\", \"version\" and \"entries\"", 0},
    {"{\"format\": \"other\"}", "Bad Entry: format: expected \"korvane-entries\"", 0},
    {"{\"format\": \"korvane-entries\", \"version\": 2}", "Bad Entry: version: expected 1", 0},
    {"{\"format\": \"korvane-entries\"}", "Bad Entry: version: expected 1", 0},
    {"{}", "Bad Entry: format: expected \"korvane-entries\"", 0},
    {"{\"entries\": [" + Pulse1 + "]}",
     "Bad Entry: entries: expected \"format\" and \"version\" before the entries", 0},
    {"{\"format\": \"korvane-entries\", \"version\": 1, \"entry\": []}",
     "Bad Entry: entry: unknown key", 0},
    {"{\"format\": \"korvane-entries\", \"version\": 1, \"entries\": {}}",
     "Bad Entry: entries: expected an array", 0},
    {FileOf(Pulse1 + ", 3"), "Bad Entry: entries[1]: expected an object", 1},
    {FileOf(Pulse1 + "," + Pulse1 + ",{\"typ\": 1}"), "Bad Entry: entries[2].typ: unknown key", 2},
    {FileOf("{\"amplitude\": {\"value\": \"loud\"}}"),
     "Bad Entry: entries[0].amplitude.value: expected a number", 0},
    {FileOf("{\"amplitude\": 5}"), "Bad Entry: entries[0].amplitude: expected an object", 0},
    {FileOf("{\"type\": \"ModeS\"}"),
     "Bad Entry: entries[0].type: unknown type \"ModeS\" (NoType, ModeS56, Atcrbs, ModeS112, "
     "Pulse)",
     0},
    {FileOf("{\"spacing\": {\"mode\": \"Incremnt\"}}"),
     "Bad Entry: entries[0].spacing.mode: unknown mode \"Incremnt\" (Fixed, Random, Increment, "
     "Decrement, Delay)",
     0},
    {FileOf("{\"atcrbsMode\": true}"),
     "Bad Entry: entries[0].atcrbsMode: expected a mode name (Fixed, Random, Increment, "
     "Decrement)",
     0},
    {FileOf("{\"atcrbsCode\": \"7800\"}"),
     "Bad Entry: entries[0].atcrbsCode: expected four octal digits in a string", 0},
    {FileOf("{\"batchCount\": 1.5}"), "Bad Entry: entries[0].batchCount: expected a whole number",
     0},
    {FileOf("{\"batchCount\": 3000000000}"),
     "Bad Entry: entries[0].batchCount: expected a whole number", 0},
    {FileOf("{\"modeS56\": {\"data\": \"5800000000000000\"}}"),
     "Bad Entry: entries[0].modeS56.data: expected a string of up to 14 hex digits", 0},
    {FileOf("{\"modeS112\": {\"mask\": \"FFG\"}}"),
     "Bad Entry: entries[0].modeS112.mask: expected a string of up to 28 hex digits", 0},
    {FileOf("{\"modeS112\": {\"droppedBits\": [1, 2, 3, 4, 5, 6, 7, 8, 9]}}"),
     "Bad Entry: entries[0].modeS112.droppedBits: expected an array of at most 8 bit numbers", 0},
    {FileOf("{\"modeS56\": {\"invertedBits\": [1, 256]}}"),
     "Bad Entry: entries[0].modeS56.invertedBits[1]: expected a bit number 0..255", 0},
    {FileOf("{\"spacing\": {\"reserved\": [1, 2, 3, 4, 5]}}"),
     "Bad Entry: entries[0].spacing.reserved: expected an array of at most 4 byte values", 0},
    {FileOf("{\"modeS56\": {\"data\": \"5D\", \"dataTail\": [0, 300]}}"),
     "Bad Entry: entries[0].modeS56.dataTail[1]: expected a byte value 0..255", 0},
    {FileOf("{\"modeS56\": {\"dataTail\": 3}}"),
     "Bad Entry: entries[0].modeS56.dataTail: expected an array of at most 3 byte values", 0},
    {FileOf("{\"modeS112\": {\"invertedBits\": [" + Numbers(40) + "]}}"),
     "Bad Entry: entries[0].modeS112.invertedBits: expected an array of at most 8 bit numbers", 0},
    {FileOf("{\"startTime\": \"NaN:7FF00000000000\"}"),
     "Bad Entry: entries[0].startTime: expected a number", 0},
    {FileOf(Pulse1 + ", {\"startTime\": 1e400}"),
     "Bad Entry: line 1, column 90: a number beyond the range of a double", 1},
    {FileOf(Pulse1 + ", {\"startTime\": 2e308}"),
     "Bad Entry: entries[1].startTime: expected a number", 1},
    {std::string(100000, '['),
     "Bad Entry: expected an object with \"format\", \"version\" and \"entries\"", 0},
    {FileOf(Pulse1 + ", {\"modeS112\": {\"droppedBits\": " + std::string(100000, '[')),
     "Bad Entry: entries[1].modeS112.droppedBits[0]: expected a bit number 0..255", 1},
    {FileOf(Pulse1) + std::string(1, '\0') + "{}",
     "Bad Entry: line 1, column 76: expected the end of the text after the value", 1},
    {FileOf(Pulse1 + ",\n{\"typ\\u0065\": \"Pulse\"}\n" + Pulse1),
     "Bad Entry: line 3, column 1: expected ',' or ']' after a value in an array", 2},
};

} // namespace

// One message naming the place and what was expected; the entries read
// before the fault stay.
TEST(JsonEntryFile, BadFilesSayWhereAndWhat) {
    StartAfresh();
    ReadJsonText(FileOf(Pulse1));
    ASSERT_EQ(Korvane.EntryCount, 1);
    // The bytes of a good Pulse entry, kept as a string because the table is emptied for each
    // case. Every entry that a bad file leaves behind must equal it.
    const std::string pulse = Image(*Korvane.EntryTable[0]);
    for (const BadFileCase& c : BadFiles) {
        StartAfresh();
        ReadJsonText(c.text);
        for (int i = 0; i < Korvane.EntryCount; i++)
            EXPECT_TRUE(Image(*Korvane.EntryTable[i]) == pulse) << c.text << ": entry " << i;
        // An assertion and not an expectation, since the next check indexes the first message.
        ASSERT_EQ(ShownMessages.size(), 1u) << c.text;
        // rfind from position 0 can match just at the start, so this tests for a prefix, and the
        // shown message may go on after it.
        EXPECT_EQ(ShownMessages[0].rfind(c.message, 0), 0u) << ShownMessages[0] << "\n"
                                                            << c.message;
        EXPECT_EQ(Korvane.EntryCount, c.entriesKept) << c.text;
    }
}

// A byte order mark that an editor put first is taken as white space.
TEST(JsonEntryFile, ByteOrderMarkIsWhiteSpace) {
    StartAfresh();
    ReadJsonText("\xEF\xBB\xBF" + FileOf(Pulse1));
    EXPECT_TRUE(ShownMessages.empty());
    EXPECT_EQ(Korvane.EntryCount, 1);
    StartAfresh();
    // The three bytes of the mark count as columns 1 to 3, the brace is column 4 and the faulty
    // bracket column 5.
    ReadJsonText("\xEF\xBB\xBF{]");
    EXPECT_EQ(ShownMessages, std::vector<std::string>{
                                 "Bad Entry: line 1, column 5: expected a key in double quotes"});
}

TEST(JsonEntryFile, FullTableTakesWhatFitsAndSaysSoOnce) {
    StartAfresh();
    Entry e = Korvane.DefaultEntry;
    e.type = Atcrbs;
    // Leaves exactly one free place in the table.
    for (int i = 0; i < MaxEntries - 1; i++)
        AddLoadedEntry(nullptr, &e);
    // Of three entries the first takes the last place. The other two do not fit, yet a single
    // message covers both.
    ReadJsonText(FileOf("{\"type\": \"Pulse\", \"startTime\": 7}," + Pulse1 + "," + Pulse1));
    EXPECT_EQ(Korvane.EntryCount, MaxEntries);
    EXPECT_EQ(Korvane.EntryTable[MaxEntries - 1]->startTime, 7.0);
    ASSERT_EQ(ShownMessages.size(), 1u);
    EXPECT_EQ(ShownMessages[0], "Input data discarded\nExceeded 36000 records");
}

// Keys out of record order, given twice or spelt with escapes read as the
// same keys in record order: each key is looked up by its name, the later
// of two taken.
TEST(JsonEntryFile, KeysInAnyOrderReadAsInRecordOrder) {
    StartAfresh();
    ReadJsonText(FileOf("{\"type\": \"Pulse\", \"startTime\": 5, \"spacing\": {\"value\": 2, "
                        "\"mode\": \"Delay\"}, \"width\": {\"value\": 3}}"));
    ASSERT_EQ(Korvane.EntryCount, 1);
    // Copied out before StartAfresh empties the table for the second reading.
    std::string inOrder = Image(*Korvane.EntryTable[0]);
    StartAfresh();
    ReadJsonText(FileOf("{\"width\": {\"value\": 1}, \"spacing\": {\"mode\": \"Delay\", "
                        "\"value\": 2}, \"startTime\": 5, \"typ\\u0065\": \"Pulse\", "
                        "\"width\": {\"value\": 3}}"));
    ASSERT_TRUE(ShownMessages.empty()) << ShownMessages[0];
    ASSERT_EQ(Korvane.EntryCount, 1);
    EXPECT_TRUE(Image(*Korvane.EntryTable[0]) == inOrder);
}

// No JSON input is read beyond its bound: a file larger than it is refused
// by its size before a byte is read, an endless device once the bound is
// passed.
TEST(JsonEntryFile, InputsBeyondTheBoundAreRefused) {
    ScratchFolder scratch;
    std::string large = scratch.path + "/large.json";
    {
        // Creates the file empty, because resize_file needs one that exists.
        FILE* f = std::fopen(large.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    // 8 GiB, 32 times the bound of 256 MB. The shift is done in uintmax_t because the result does
    // not fit in 32 bits. Growing a file this way writes no data, so on file systems with sparse
    // files it takes hardly any space.
    std::filesystem::resize_file(large, std::uintmax_t{8} << 30);
    // /dev/zero has no end and no useful size, so the reader has to stop by counting what it has
    // read.
    for (const char* path : {large.c_str(), "/dev/zero"}) {
        StartAfresh();
        FILE* f = std::fopen(path, "rb");
        ASSERT_NE(f, nullptr) << path;
        ReadJsonEntries(nullptr, f, 0.0);
        // The extra 65536 bytes leave room for the read that crosses the limit.
        EXPECT_LE(std::ftell(f), static_cast<long>(JsonInputLimit) + 65536) << path;
        std::fclose(f);
        EXPECT_EQ(ShownMessages,
                  std::vector<std::string>{"Bad Entry: the input is larger than 256 MB"})
            << path;
        EXPECT_EQ(Korvane.EntryCount, 0);
    }
}
