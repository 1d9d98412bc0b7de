// Writes the seed corpora of the fuzz targets into a folder: playback,
// binary and JSON entry files made by the engine from small tables of every
// type, the malformed lines, records and JSON texts the file tests use,
// field texts and scripts.
//   make_fuzz_seeds OUTPUT   (OUTPUT/playback_reader, binary_reader, json_reader, field_routines,
//                             script)
#include "files/binary_file.h"
#include "files/json_entry_file.h"
#include "files/playback_writer.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"

#include <cstring>
#include <string>
#include <sys/stat.h>

// Fills the engine's global entry table with a few hand-picked entries, has the engine's own
// writers turn it into file bytes, and stores those next to fixed literal texts and byte arrays.
// The output folder is shared state: main points it at one corpus with UseFolder, and the seed
// function called next writes there through Put. Functions that need table entries empty the table
// first with ResetModel, so no corpus depends on what an earlier one left behind. A file that
// cannot be opened or fully written aborts the run through FUZZ_CHECK.
static std::string Folder;

// Replaces a file of the same name, so a rerun refreshes the corpus. A size of 0 is valid and
// leaves an empty file, which the empty texts below rely on.
static void Put(const std::string& name, const void* bytes, size_t size) {
    std::string path = Folder + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(bytes, 1, size, f) == size);
    std::fclose(f);
}

// Writes up to the first NUL and leaves the NUL itself out. Bytes that may contain zeros have to
// go through Put with their size.
static void PutText(const std::string& name, const char* text) {
    Put(name, text, std::strlen(text));
}

// Each text as NAME-k.EXTENSION ("line-0.pbf"), k counting from 0.
template <size_t N>
static void PutTexts(const char* name, const char* extension, const char* const (&texts)[N]) {
    // N comes from the array itself, so a new text needs no count. Append it at the end, since
    // inserting one renumbers the files after it.
    for (size_t k = 0; k < N; k++)
        PutText(std::string(name) + "-" + std::to_string(k) + extension, texts[k]);
}

// Creates just the last path level, so root must exist already. The result of mkdir is ignored
// because the folder may be there from an earlier run; a folder that is really absent shows up
// when Put opens a file.
static void UseFolder(const std::string& root, const char* sub) {
    Folder = root + "/" + sub;
    mkdir(Folder.c_str(), 0755);
}

// Takes the next slot and returns its record for further settings. The whole default is copied in
// first because emptying the table resets only a record's type, so its other fields may still hold
// values from an earlier table.
static Entry* Add(int type, double start) {
    Entry* e = Korvane.EntryTable[Korvane.EntryCount++];
    *e = Korvane.DefaultEntry;
    e->type = type;
    e->startTime = start;
    e->width.value = 1.0;
    return e;
}

// A small table of every type with the settings the writer encodes.
static void MakeMixedTable() {
    // The entries are added by rising start time, as nothing in this program sorts the table
    // before it is written.
    ResetModel();
    Entry* a = Add(ModeS56, 0.0);
    // The last six digits, the 24 parity bits, are left zero, and calcChecksum is set for this
    // entry.
    std::strcpy(a->modeS56.data, "5D4840D6000000");
    a->modeS56.calcChecksum = 1;
    a->modeS56.invertedBits[0] = 1;
    a->amplitude.value = -20.0;
    // An octal literal: the four digits of a 12-bit Mode A code.
    Add(Atcrbs, 10.0)->atcrbsCode = 07700;
    // With a width of 1.0 this pulse lasts until 2001.5, so the entries at 2001.0 and 2001.3 both
    // start inside it and the table has real overlaps.
    Add(Pulse, 2000.5)->amplitude.value = -10.0;
    Entry* d = Add(ModeS112, 2001.0);
    std::strcpy(d->modeS112.data, "8D4840D6202CC371C32CE0000000");
    d->modeS112.calcChecksum = 1;
    d->modeS112.droppedBits[0] = 5;
    d->amplitude.value = -45.5;
    Add(Pulse, 2001.3);
    // Starts 19999999.7 after the entry before it, to give the writers a very long gap.
    Add(ModeS56, 20002001.0);
}

static void PlaybackSeeds() {
    MakeMixedTable();
    // The same table is scheduled for one, two and three chassis, the range that the playback
    // target also writes again.
    for (int chassis = 1; chassis <= 3; chassis++) {
        char* text = nullptr;
        size_t length = 0;
        FILE* out = open_memstream(&text, &length);
        WritePlaybackSchedule(out, chassis);
        // The stream has to be closed before text and length are used: open_memstream brings them
        // up to date only on a flush or close. The buffer is then the caller's to free.
        std::fclose(out);
        Put("mixed-" + std::to_string(chassis) + ".pbf", text, length);
        std::free(text);
    }
    // Raw lines, partly ending in \r\n, partly in \n and partly in nothing, since a last line may
    // lack its line end. Some stop early, such as line-12 with a lone 0, and some hold tokens that
    // are not hex, such as zz in line-9.
    static const char* const Lines[] = {
        ("0 0 3d8f 0 5D4840D6F8740F 5c40 190 fc0\r\n1 7d0 9ec0 14 28 7a5f 28 "
         "8D4840D6202CC371C32CE0576098 0500000000000000\r\n"),
        "5 3e8\n6 0 0000 0000\n9 a 8000 28 28",
        "0 0 9ec0 50 28 3d8f 0 5D4840D6F8740F 9ec0 0 4 9ec0 0 8",
        "0 0 8000 0 1 8000 0 1 8000 0 1 8000 0 1 8000 0 1 8000 0 1 0000\n",
        "0 0 0000 8000 0 1 8000 0 1 8000 0 1 8000 0 1 8000 0 1 8000 0 1\n",
        "0 0 6000 0 8d 7\n",
        "0 0 6000 0 8d 0571 4000 0 7777\n",
        "0 0 3000 -28 8d 5000 0 7fff 8000 0 0 8000 0 ffffff",
        "0 0 a000 0 1\n",
        "0 0 zz\n",
        "0 0 2000 0 abc \n",
        "0 ffffffff 8000 0 28\n1 7fffffff 8000 0 28\n",
        "0\n",
        "0 0 4000 x 1\n0 0 4000 0 y\n",
    };
    PutTexts("line", ".pbf", Lines);
}

// Saves the table as it stands at the call, with tail behind the writer's bytes.
static void PutBinary(const std::string& name, const std::string& tail) {
    size_t length = 0;
    char* bytes = WrittenBytes(WriteBinaryEntries, &length);
    // Built with the length, as binary output may contain NUL bytes.
    std::string all(bytes, length);
    std::free(bytes);
    // The temporary string lives until Put returns, so its data pointer stays valid for the whole
    // write.
    Put(name, (all + tail).data(), all.size() + tail.size());
}

static void BinarySeeds() {
    ResetModel();
    // The table is empty here, so this is what the writer puts out without a single entry.
    PutBinary("version-only.fse", "");
    MakeMixedTable();
    PutBinary("mixed.fse", "");
    PutBinary("mixed-fragment.fse", std::string(100, '\x55'));
    // Stored values the reader has to repair: lower-case digits, a dropped
    // bit past the message, values off their grids and limits.
    ResetModel();
    // A start time below 0, the lowest that CheckEntry accepts after a read.
    Entry* e = Add(ModeS56, -3.0);
    // Clearing the array first also supplies the terminator: the copy of four characters brings
    // none, and the text becomes 4 digits long instead of 14.
    std::memset(e->modeS56.data, 0, sizeof e->modeS56.data);
    std::memcpy(e->modeS56.data, "ab12", 4);
    // 0x71 is 113, one past the last bit of a 112-bit message, while 0x70 is 112 and still valid.
    const uint8_t dropped[8] = {5, 0x71, 0, 0, 0, 0, 0, 0x70};
    std::memcpy(e->modeS112.droppedBits, dropped, 8);
    // Above the upper limit of 0.0, as the width below is under its minimum of 0.1.
    e->amplitude.value = 2.0;
    e->width.value = 0.05;
    // CheckEntry expects Fixed modes in a table that was read, so the stored Random must not
    // survive.
    e->amplitude.mode = Random;
    PutBinary("repairs.fse", "");
    static const uint8_t WrongVersions[2][4] = {{0xDE, 0xB0, 0x02, 0x00}, {0xDF, 0xB0, 0x01, 0x00}};
    Put("wrong-version-a.fse", WrongVersions[0], 4);
    Put("wrong-version-b.fse", WrongVersions[1], 4);
    // One byte fewer than the two files before it, so the input ends inside those four bytes.
    Put("short.fse", WrongVersions[0], 3);
}

static void JsonSeeds() {
    MakeMixedTable();
    size_t length = 0;
    char* text = WrittenBytes(WriteJsonEntries, &length);
    Put("mixed.json", text, length);
    std::free(text);
    // text-0 is well formed and leaves most fields out. text-1 has odd values, such as a dropped
    // bit of 200 where CheckEntry allows at most 112, text-2 a comma before a closing bracket, and
    // text-3 a misspelt key. The last text gives a file of zero length.
    static const char* const Texts[] = {
        "{\"format\": \"korvane-entries\", \"version\": 1, \"entries\": [{\"type\": \"Pulse\", "
        "\"startTime\": 10, \"width\": {\"value\": 2}}]}",
        "{\"format\": \"korvane-entries\", \"version\": 1, \"entries\": [{\"type\": 9, "
        "\"startTime\": \"NaN\", \"amplitude\": {\"value\": \"-Infinity\", \"mode\": 7}, "
        "\"atcrbsCode\": 5000, \"modeS112\": {\"data\": \"8d\", \"droppedBits\": [200, 0, 7]}}]}",
        "{\"format\": \"korvane-entries\", \"version\": 1, \"entries\": [{\"type\": \"Pulse\"},}]}",
        "{\"format\": \"korvane-entries\", \"version\": 1, \"entries\": [{\"typ\": 1}]}",
        "{\"entries\": []}",
        "[]",
        "",
    };
    PutTexts("text", ".json", Texts);
}

// Scripts of every step, and the mistakes the create tests name.
static void ScriptSeeds() {
    // script-2 has 1e400, more than a double can hold, while 1e300 in script-3 still fits one.
    // script-6 misspells a key. Later scripts sit exactly on the limits of model/aircraft.h: a
    // climb of 32640, a speed of 1022 and altitudes of -1000 and 50175.
    static const char* const Texts[] = {
        "{\"seed\": 7, \"chassis\": 2, \"steps\": [{\"template\": {\"type\": \"ModeS112\", "
        "\"amplitude\": {\"mode\": \"Random\", \"min\": -60, \"max\": 0}, \"modeS112\": "
        "{\"dataMode\": \"Random\", \"mask\": \"FFFFFF\", \"droppedBits\": [3, 1]}}}, "
        "{\"start\": 1000}, {\"create\": 20}, {\"move\": {\"entry\": 3, \"to\": 12000}}, "
        "{\"delete\": {\"from\": 1, \"to\": 2}}]}",
        "{\"steps\": [{\"template\": {\"type\": \"Atcrbs\", \"atcrbsCode\": \"0001\", "
        "\"atcrbsMode\": \"Increment\", \"spacing\": {\"mode\": \"Delay\", \"step\": 600}}}, "
        "{\"create\": 3}, {\"template\": {\"type\": \"Pulse\", \"width\": {\"min\": 10}}}, "
        "{\"create\": 2}]}",
        "{\"steps\":[{\"start\":1e400}]}",
        "{\"steps\":[{\"start\":1e300}, {\"template\": {\"type\": \"Pulse\"}}, {\"create\": 0}]}",
        "{\"steps\": [{\"create\": 2}]}",
        "{\"steps\": "
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]"
        "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
        "{\"steps\": [], \"sead\": 1}",
        "",
        // Traffic and radar steps: every key, waypoints, the limits, and
        // more entries than the table holds.
        "{\"seed\": 18, \"steps\": [{\"traffic\": {\"startTime\": 0, \"duration\": 3000000, "
        "\"receiver\": {\"lat\": 52.3, \"lon\": 4.76, \"alt\": 0}, \"level\": {\"dbm\": -10, "
        "\"atRange\": 1.0}, \"aircraft\": [{\"address\": \"4840D6\", \"callsign\": \"KLM1023\", "
        "\"category\": \"A3\", \"lat\": 52.45, \"lon\": 4.9, \"alt\": 50000, \"track\": 270, "
        "\"speed\": 450, \"verticalRate\": 32640, \"squitters\": [\"position\", \"velocity\", "
        "\"identification\", \"acquisition\"]}, {\"address\": \"3C6586\", \"lat\": 89.99, "
        "\"lon\": 180, \"alt\": -1000, \"speed\": 1022, \"waypoints\": [{\"lat\": -89.99, "
        "\"lon\": -180, \"alt\": 8000}, {\"lat\": -89.99, \"lon\": -180, \"speed\": 0}]}]}}]}",
        "{\"steps\": [{\"traffic\": {\"startTime\": 0, \"duration\": 6000000000, \"receiver\": "
        "{\"lat\": 0, \"lon\": 0}, \"level\": {\"dbm\": 0, \"atRange\": 1e-9}, \"aircraft\": "
        "[{\"address\": \"000001\", \"lat\": 0, \"lon\": 0, \"alt\": 0}]}}]}",
        "{\"steps\": [{\"radar\": {\"startTime\": 0, \"duration\": 9600000, \"site\": {\"lat\": "
        "52.3, \"lon\": 4.76, \"alt\": 0}, \"rotation\": 4.8, \"northAt\": 0, \"beamwidth\": 2.4, "
        "\"prf\": 250, \"modes\": [\"A\", \"C\", \"A\", \"C\", \"S11\", \"S4\", \"S5\"], "
        "\"level\": {\"dbm\": -10, \"atRange\": 1.0}, \"aircraft\": [{\"address\": \"4840D6\", "
        "\"squawk\": \"1000\", \"modeS\": true, \"lat\": 52.45, \"lon\": 4.9, \"alt\": 35000, "
        "\"track\": 270, \"speed\": 450}, {\"squawk\": \"7000\", \"modeS\": false, \"lat\": 52, "
        "\"lon\": 4.7, \"alt\": 3500, \"track\": 10, \"speed\": 110}]}}]}",
        "{\"steps\": [{\"radar\": {\"startTime\": 0, \"duration\": 60000000, \"site\": {\"lat\": "
        "90, \"lon\": 0}, \"rotation\": 0.001, \"beamwidth\": 360, \"prf\": 2000, \"modes\": "
        "[\"S4\"], \"level\": {\"dbm\": 200, \"atRange\": 100000}, \"aircraft\": [{\"address\": "
        "\"FFFFFF\", \"squawk\": \"7777\", \"lat\": 90, \"lon\": 0, \"alt\": 50175}]}}]}",
    };
    PutTexts("script", ".json", Texts);
}

static void FieldSeeds() {
    static const char* const Texts[] = {
        "1.2.3",
        "-5",
        "5-",
        "0777",
        "8d",
        "g1",
        "",
        "5D4840D6000000",
        "8D4840D6202CC371C32CE0000000",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "16",
        "-1",
        "F",
    };
    // The empty extension gives plain names such as text-0.
    PutTexts("text", "", Texts);
    // Unsorted, with 7 twice and 120 beyond the last message bit. It goes through Put because
    // PutText would stop at the first zero, after three bytes.
    static const uint8_t BitList[8] = {7, 3, 7, 0, 120, 1, 0, 0};
    Put("bit-list", BitList, sizeof BitList);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUTPUT\n");
        return 2;
    }
    std::string root = argv[1];
    // Made before the first UseFolder, as mkdir does not create missing parent folders.
    mkdir(root.c_str(), 0755);
    // Each UseFolder must come directly before its seed function; swapping them would put files
    // into another target's corpus.
    UseFolder(root, "playback_reader");
    PlaybackSeeds();
    UseFolder(root, "binary_reader");
    BinarySeeds();
    UseFolder(root, "json_reader");
    JsonSeeds();
    UseFolder(root, "field_routines");
    FieldSeeds();
    UseFolder(root, "script");
    ScriptSeeds();
    return 0;
}
