// Fuzz target: the binary entry reader on arbitrary bytes, as File > Open
// reads an "fse" file (replacing, appending, and appending to a nearly full
// table); what was read is written again and must give the same bytes, and
// its JSON form loads to the same records, byte for byte.
#include "files/binary_file.h"
#include "files/json_entry_file.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static BinaryHeaderResult ExpectedHeader(const uint8_t* data, size_t size) {
    if (size < 4)
        return BinaryHeaderResult::Unreadable;
    static const uint8_t word[4] = {0xDE, 0xB0, 0x01, 0x00};
    return std::memcmp(data, word, 4) == 0 ? BinaryHeaderResult::Ok
                                           : BinaryHeaderResult::WrongVersion;
}

static void ReadBytes(const uint8_t* data, size_t size, double offset) {
    FuzzMessagesShown = 0;
    FILE* f = OpenBytes(data, size, "rb");
    int before = Korvane.EntryCount;
    BinaryHeaderResult header = ReadBinaryHeader(f);
    FUZZ_CHECK(header == ExpectedHeader(data, size));
    if (header == BinaryHeaderResult::Ok) {
        ReadBinaryEntries(nullptr, f, "fuzz.fse", offset);
        size_t records = (size - 4) / EntrySize;
        size_t room = static_cast<size_t>(MaxEntries - before);
        FUZZ_CHECK(static_cast<size_t>(Korvane.EntryCount - before) ==
                   (records < room ? records : room));
        // One message: the table full, or else a partial last record.
        bool partial = (size - 4) % EntrySize != 0;
        FUZZ_CHECK(FuzzMessagesShown == (records > room || partial ? 1 : 0));
    }
    std::fclose(f);
    AnalyseAndCheck();
}

// The table as it stands, a record image per entry.
static std::vector<std::string> TableImages() {
    std::vector<std::string> images;
    uint8_t image[EntrySize];
    for (int i = 0; i < Korvane.EntryCount; i++) {
        EncodeEntry(Korvane.EntryTable[i], image);
        images.emplace_back(reinterpret_cast<char*>(image), EntrySize);
    }
    return images;
}

// Binary, then JSON, then binary: the same records.
static void CheckJsonForm() {
    std::vector<std::string> before = TableImages();
    size_t length;
    char* text = WrittenBytes(WriteJsonEntries, &length);
    ResetModel();
    FILE* f = OpenBytes(reinterpret_cast<const uint8_t*>(text), length, "rb");
    ReadJsonEntries(nullptr, f, 0.0);
    std::fclose(f);
    std::free(text);
    FUZZ_CHECK(FuzzMessagesShown == 0);
    AnalyseAndCheck();
    FUZZ_CHECK(TableImages() == before);
}

// The binary file holds the version word and every record whole; once read,
// its entries are stable.
static void CheckRewrite() {
    size_t length;
    char* bytes = WrittenBytes(WriteBinaryEntries, &length);
    FUZZ_CHECK(length == 4 + static_cast<size_t>(Korvane.EntryCount) * EntrySize);
    std::free(bytes);
    CheckStableRewrite(WriteBinaryEntries, ReadBytes);
    CheckJsonForm();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunReaderRound(data, size, ReadBytes, CheckRewrite);
    return 0;
}
