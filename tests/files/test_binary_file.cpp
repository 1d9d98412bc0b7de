// The binary entry file: the record image, the version word, reading with
// its checks and normalisation, the table limit and byte-exact round trips.
#include "file_fixture.h"
#include "files/binary_file.h"
#include "model/hex_string.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Builds binary entry files as byte strings, runs them through the reader and checks the table and
// the messages that result. A file is a four-byte version word, low byte first, followed by
// fixed-size record images. The helpers make those pieces, and ReadBinaryBytes passes them through
// a temporary file, taking the header first and the records only if it was accepted. The entry
// table and the shown messages are shared by the tests, so a test that reads a file calls
// StartAfresh beforehand.
static std::string VersionBytes(uint32_t word) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; i++)
        b[i] = static_cast<char>(word >> (8 * i));
    return b;
}

// Uses the program's own EncodeEntry, so the file tests rest on the offsets that the image test
// pins separately. The explicit length keeps zero bytes, where a plain C string would end at the
// first one.
static std::string RecordBytes(const Entry& e) {
    uint8_t image[EntrySize];
    EncodeEntry(&e, image);
    return std::string(reinterpret_cast<char*>(image), EntrySize);
}

// A record as the program would hold it, with the given type and start.
static Entry SampleEntry(int type, double start) {
    Entry e;
    SetTemplateDefaults(&e);
    e.type = type;
    e.startTime = start;
    // This amplitude and width lie inside the limits the reader enforces, so a sample passes
    // through reading unchanged unless a test spoils a field on purpose.
    e.amplitude.value = -20.0;
    e.width.value = 1.0;
    e.atcrbsCode = 07700;
    return e;
}

// Opens bytes as a binary entry file and reads it as Open does.
static BinaryHeaderResult ReadBinaryBytes(const std::string& bytes, double offset = 0.0) {
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    BinaryHeaderResult r = ReadBinaryHeader(f);
    // The header read leaves the file just past the version word, which is where the records
    // begin. On any other result the table stays as it was. The name given here is the one that
    // ends the partial-record message.
    if (r == BinaryHeaderResult::Ok)
        ReadBinaryEntries(nullptr, f, "t.fse", offset);
    std::fclose(f);
    return r;
}

// Gives fields values whose bytes differ, so that a wrong byte order or offset shows. The expected
// bytes are written out by hand instead of being taken from the decoder, which could share an
// error with the encoder.
TEST(BinaryFile, ImageIsLittleEndianAtTheRecordOffsets) {
    Entry e = {};
    e.type = ModeS112;
    e.batchCount = 0x01020304;
    e.startTime = 1.0; // 3FF0000000000000
    e.amplitude.mode = -2;
    e.atcrbsCode = 07700;
    e.modeS56.calcChecksum = 1;
    e.width.reserved[3] = 0xAB;
    uint8_t image[EntrySize];
    EncodeEntry(&e, image);
    const uint8_t type[] = {3, 0, 0, 0}, batch[] = {4, 3, 2, 1};
    const uint8_t start[] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    // -2 in two's complement is FE FF FF FF from the low byte up. Octal 07700 is 4032, or 0xFC0,
    // hence C0 0F.
    const uint8_t mode[] = {0xFE, 0xFF, 0xFF, 0xFF}, code[] = {0xC0, 0x0F, 0, 0};
    EXPECT_EQ(std::memcmp(image + 0, type, 4), 0);
    EXPECT_EQ(std::memcmp(image + 4, batch, 4), 0);
    EXPECT_EQ(std::memcmp(image + 8, start, 8), 0);
    // The amplitude block starts at byte 56 and its mode lies 32 bytes into it, so the mode is at
    // byte 88.
    EXPECT_EQ(std::memcmp(image + 56 + 32, mode, 4), 0);
    EXPECT_EQ(std::memcmp(image + 136, code, 4), 0);
    EXPECT_EQ(image[300], 1);
    EXPECT_EQ(image[135], 0xAB);
}

// Starts from arbitrary bytes, not from a sensible entry, so reserved bytes and out-of-range
// values must survive too. Decoding therefore must not normalise; that belongs to reading a file.
TEST(BinaryFile, DecodeGivesBackEveryByte) {
    uint8_t image[EntrySize];
    // Neighbouring bytes always differ, as 3, 10, 17 and so on, wrapping at 256, so a swapped or
    // shifted byte is noticed.
    for (int i = 0; i < EntrySize; i++)
        image[i] = static_cast<uint8_t>(i * 7 + 3);
    Entry e;
    DecodeEntry(image, &e);
    uint8_t again[EntrySize];
    EncodeEntry(&e, again);
    EXPECT_EQ(std::memcmp(image, again, EntrySize), 0);
}

TEST(BinaryFile, VersionWordAndShortFiles) {
    Entry one = SampleEntry(Pulse, 5.0);
    const std::string partial = "Unable to read file: partial last record; ";
    // The entries count includes the two put in the table before each read: three records read
    // give 5, and a refused file leaves 2.
    struct Case {
        std::string bytes;
        BinaryHeaderResult result;
        int entries;
        std::string message; // the reader's; empty for none
    } cases[] = {
        {"", BinaryHeaderResult::Unreadable, 2, ""},
        {VersionBytes(EntryFileVersion).substr(0, 3), BinaryHeaderResult::Unreadable, 2, ""},
        {VersionBytes(0x0002B0DE) + RecordBytes(one), BinaryHeaderResult::WrongVersion, 2, ""},
        {VersionBytes(0x0001B0DF) + RecordBytes(one), BinaryHeaderResult::WrongVersion, 2, ""},
        {VersionBytes(0xFFFFB0DE), BinaryHeaderResult::WrongVersion, 2, ""},
        {VersionBytes(EntryFileVersion), BinaryHeaderResult::Ok, 2, ""},
        {VersionBytes(EntryFileVersion) + RecordBytes(one) + RecordBytes(one) + RecordBytes(one),
         BinaryHeaderResult::Ok, 5, ""},
        {VersionBytes(EntryFileVersion) + RecordBytes(one) + RecordBytes(one) + RecordBytes(one) +
             std::string(100, 'x'),
         BinaryHeaderResult::Ok, 5, partial + "3 entries kept\n t.fse"},
        {VersionBytes(EntryFileVersion) + "1234", BinaryHeaderResult::Ok, 2,
         partial + "0 entries kept\n t.fse"},
        {VersionBytes(EntryFileVersion) + RecordBytes(one) + RecordBytes(one).substr(0, 303),
         BinaryHeaderResult::Ok, 3, partial + "1 entries kept\n t.fse"},
    };
    for (const Case& c : cases) {
        StartAfresh();
        // Starts at 1.0 while the records in the files start at 5.0, so the loop from index 2 can
        // tell the appended entries from those already there.
        Entry kept = SampleEntry(Atcrbs, 1.0);
        AddLoadedEntry(nullptr, &kept);
        AddLoadedEntry(nullptr, &kept);
        EXPECT_EQ(ReadBinaryBytes(c.bytes), c.result) << c.bytes.size();
        EXPECT_EQ(Korvane.EntryCount, c.entries) << c.bytes.size();
        // The whole records before a partial one are kept as they were.
        for (int i = 2; i < Korvane.EntryCount; i++)
            EXPECT_EQ(Korvane.EntryTable[i]->startTime, 5.0) << c.bytes.size();
        // An empty text means that no message at all may appear. Otherwise the whole list is
        // compared, so a second message fails as well.
        if (c.message.empty())
            EXPECT_TRUE(ShownMessages.empty()) << c.bytes.size();
        else
            EXPECT_EQ(ShownMessages, std::vector<std::string>{c.message}) << c.bytes.size();
    }
}

// Spoils several fields of one record and checks each repair, along with the neighbouring values
// that must stay as stored.
TEST(BinaryFile, ReadingMakesRecordsWellFormed) {
    StartAfresh();
    Entry e = SampleEntry(ModeS56, -3.0);
    std::memset(e.modeS56.data, 0, sizeof e.modeS56.data);
    // Copies the terminator and the two letters behind it. The text ends at the terminator, so the
    // result is AB12 in capitals, filled up with zeros to 14 digits, and the zz is lost.
    std::memcpy(e.modeS56.data, "ab12\0zz", 7);
    // The x is no hex digit and becomes 0 in its place, giving 1204 and then zeros up to 28
    // digits.
    std::memcpy(e.modeS112.mask, "12x4", 5);
    // Bit numbers run up to 112, which is 0x70: the last byte is kept, while 0x71 in the second is
    // cleared to 0 without moving the others.
    const uint8_t dropped[8] = {0x05, 0x71, 0, 0, 0, 0, 0, 0x70};
    std::memcpy(e.modeS112.droppedBits, dropped, 8);
    e.modeS112.invertedBits[0] = 200; // taken as stored
    e.amplitude.value = 2.0;
    e.width.value = 0.05;
    e.spacing.mode = Delay;
    e.amplitude.mode = Random;
    e.width.mode = Increment;
    e.atcrbsMode = Decrement;
    e.modeS112.dataMode = Random;
    e.modeS56.dataMode = Increment;
    // Only the amplitude's value is brought into range; its min must come back as -50.0.
    e.amplitude.min = -50.0;
    ASSERT_EQ(ReadBinaryBytes(VersionBytes(EntryFileVersion) + RecordBytes(e)),
              BinaryHeaderResult::Ok);
    ASSERT_EQ(Korvane.EntryCount, 1);
    const Entry* r = Korvane.EntryTable[0];
    EXPECT_STREQ(r->modeS56.data, "AB120000000000");
    EXPECT_STREQ(r->modeS112.mask, "1204000000000000000000000000");
    const uint8_t kept[8] = {0x05, 0, 0, 0, 0, 0, 0, 0x70};
    EXPECT_EQ(std::memcmp(r->modeS112.droppedBits, kept, 8), 0);
    EXPECT_EQ(r->modeS112.invertedBits[0], 200);
    EXPECT_EQ(r->startTime, 0.0);
    EXPECT_EQ(r->amplitude.value, 0.0);
    EXPECT_EQ(r->width.value, 0.1);
    EXPECT_EQ(r->amplitude.min, -50.0);
    int modes[] = {r->spacing.mode, r->amplitude.mode,    r->width.mode,
                   r->atcrbsMode,   r->modeS112.dataMode, r->modeS56.dataMode};
    for (int m : modes)
        EXPECT_EQ(m, Fixed);
}

// Records in a row whose strings repeat, change, go bad and come back: each
// is made well formed as if it were the only one, whatever came before.
TEST(BinaryFile, EveryRecordsStringsAreMadeWellFormedWhateverCameBefore) {
    const char* texts[] = {
        "",
        "00000000000000",
        "8d",
        "58000000000000",
        "58000000000000",
        "58000000000000x",
        "5800000000000a",
        "58000000000000",
        "5800000000000A",
        "5800000000000a",
        "0000000000000",
        "00000000000000",
        "ZZ",
        "ZZ",
    };
    StartAfresh();
    std::string bytes = VersionBytes(EntryFileVersion);
    std::vector<Entry> written;
    for (const char* t : texts) {
        Entry e = SampleEntry(ModeS112, 0.0);
        std::memset(e.modeS56.data, 0, sizeof e.modeS56.data);
        std::memset(e.modeS112.mask, 0, sizeof e.modeS112.mask);
        std::memcpy(e.modeS56.data, t, std::strlen(t));
        std::memcpy(e.modeS112.mask, t, std::strlen(t));
        if (std::strlen(t) > ModeS56Digits) // a character in the NUL's place
            e.modeS56.data[ModeS56Digits] = t[ModeS56Digits];
        written.push_back(e);
        bytes += RecordBytes(e);
    }
    ASSERT_EQ(ReadBinaryBytes(bytes), BinaryHeaderResult::Ok);
    ASSERT_EQ(Korvane.EntryCount, static_cast<int>(written.size()));
    for (size_t i = 0; i < written.size(); i++) {
        Entry& e = written[i];
        NormalizeHexString(e.modeS56.data, ModeS56Digits);
        NormalizeHexString(e.modeS112.mask, ModeS112Digits);
        const Entry* r = Korvane.EntryTable[i];
        EXPECT_EQ(std::memcmp(r->modeS56.data, e.modeS56.data, ModeS56Digits + 1), 0) << texts[i];
        EXPECT_EQ(std::memcmp(r->modeS112.mask, e.modeS112.mask, ModeS112Digits + 1), 0)
            << texts[i];
    }
}

// Comparisons with a NaN are false, so a plain range check could let it through. Here it must end
// at the lower limit, while an infinity goes to the limit on its own side: 6e9 for the start,
// -95.0 for the amplitude and 1600.0 for the width.
TEST(BinaryFile, NotANumberTakesTheLowerLimits) {
    StartAfresh();
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    Entry e = SampleEntry(Pulse, NaN);
    e.amplitude.value = NaN;
    e.width.value = NaN;
    Entry inf = SampleEntry(Pulse, std::numeric_limits<double>::infinity());
    inf.amplitude.value = -std::numeric_limits<double>::infinity();
    inf.width.value = std::numeric_limits<double>::infinity();
    ASSERT_EQ(ReadBinaryBytes(VersionBytes(EntryFileVersion) + RecordBytes(e) + RecordBytes(inf)),
              BinaryHeaderResult::Ok);
    ASSERT_EQ(Korvane.EntryCount, 2);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 0.0);
    EXPECT_EQ(Korvane.EntryTable[0]->amplitude.value, -95.0);
    EXPECT_EQ(Korvane.EntryTable[0]->width.value, 0.1);
    EXPECT_EQ(Korvane.EntryTable[1]->startTime, 6e9);
    EXPECT_EQ(Korvane.EntryTable[1]->amplitude.value, -95.0);
    EXPECT_EQ(Korvane.EntryTable[1]->width.value, 1600.0);
}

TEST(BinaryFile, TimeOffsetIsAddedBeforeNormalising) {
    StartAfresh();
    Entry e = SampleEntry(Atcrbs, 10.0);
    ASSERT_EQ(ReadBinaryBytes(VersionBytes(EntryFileVersion) + RecordBytes(e), 1500.0),
              BinaryHeaderResult::Ok);
    ASSERT_EQ(Korvane.EntryCount, 1);
    EXPECT_EQ(Korvane.EntryTable[0]->startTime, 1510.0);
}

TEST(BinaryFile, FullTableTakesWhatFitsAndSaysSoOnce) {
    StartAfresh();
    Entry e = SampleEntry(Atcrbs, 1.0);
    for (int i = 0; i < MaxEntries - 10; i++)
        AddLoadedEntry(nullptr, &e);
    std::string bytes = VersionBytes(EntryFileVersion);
    // Ten places are free for these twenty records. Starts 100.0 to 109.0 fit, so the last place
    // holds 109.0 and the other ten records bring a single message.
    for (int i = 0; i < 20; i++)
        bytes += RecordBytes(SampleEntry(Pulse, 100.0 + i));
    ASSERT_EQ(ReadBinaryBytes(bytes), BinaryHeaderResult::Ok);
    EXPECT_EQ(Korvane.EntryCount, MaxEntries);
    EXPECT_EQ(Korvane.EntryTable[MaxEntries - 1]->startTime, 109.0);
    ASSERT_EQ(ShownMessages.size(), 1u);
    EXPECT_EQ(ShownMessages[0], "Input data discarded\nExceeded 36000 records");
}

// A file whose records are already normal keeps every byte, reserved bytes
// and bytes after a string's terminator included.
TEST(BinaryFile, RereadAndRewrittenFileIsByteIdentical) {
    std::string bytes = VersionBytes(EntryFileVersion);
    // Seven types, each with its own start from 0.5 to 6000.5, so a record out of order would
    // change the bytes.
    for (int type = NoType; type <= 6; type++) {
        Entry e = SampleEntry(type, 1000.0 * type + 0.5);
        e.spacing.reserved[0] = 0x11;
        e.amplitude.reserved[2] = 0x22;
        e.width.reserved[3] = 0x33;
        e.modeS112.data[29] = 'q';
        e.modeS56.mask[16] = 'z';
        e.modeS112.droppedBits[0] = 7;
        e.batchCount = -4;
        // A NaN is unequal even to itself, so only the byte comparison can show that it came
        // through. It also shows that normalising leaves the step alone.
        e.spacing.step = std::numeric_limits<double>::quiet_NaN();
        bytes += RecordBytes(e);
    }
    StartAfresh();
    ASSERT_EQ(ReadBinaryBytes(bytes), BinaryHeaderResult::Ok);
    ASSERT_EQ(Korvane.EntryCount, 7);
    FILE* f = std::tmpfile();
    ASSERT_TRUE(WriteBinaryEntries(f));
    std::rewind(f);
    // The ten spare bytes let surplus output be read as well. With a buffer of the exact size,
    // extra bytes at the end would go unnoticed.
    std::string written(bytes.size() + 10, '\0');
    written.resize(std::fread(&written[0], 1, written.size(), f));
    std::fclose(f);
    EXPECT_EQ(written, bytes);
}

TEST(BinaryFile, FailedWriteIsReported) {
    StartAfresh();
    Entry e = SampleEntry(Pulse, 1.0);
    AddLoadedEntry(nullptr, &e);
    FILE* f = std::fopen("/dev/full", "wb");
    if (f == nullptr)
        GTEST_SKIP() << "no /dev/full";
    // Opening /dev/full succeeds and writing to it fails for lack of space. Without buffering the
    // error arises at the write itself; a short output could otherwise wait in the buffer until
    // the file is closed. The call must come before any other use of the stream.
    std::setvbuf(f, nullptr, _IONBF, 0);
    EXPECT_FALSE(WriteBinaryEntries(f));
    std::fclose(f);
}

// The reader takes records a block at a time: records on both sides of
// each block's end arrive, in order, and a short record at the end is left
// out and said.
TEST(BinaryFile, RecordsAcrossReadBlocks) {
    // One below, exactly at and one above 1024, and then 2500, which also passes 2048.
    for (int count : {1023, 1024, 1025, 2500}) {
        StartAfresh();
        std::string bytes = VersionBytes(EntryFileVersion);
        for (int i = 0; i < count; i++)
            bytes += RecordBytes(SampleEntry(Pulse, 10.0 * i));
        bytes += RecordBytes(SampleEntry(Pulse, 1.0)).substr(0, 100);
        ASSERT_EQ(ReadBinaryBytes(bytes), BinaryHeaderResult::Ok) << count;
        // Stops the test on a wrong count, since the loop below would otherwise index entries that
        // were not loaded.
        ASSERT_EQ(Korvane.EntryCount, count);
        for (int i = 0; i < count; i++)
            ASSERT_EQ(Korvane.EntryTable[i]->startTime, 10.0 * i) << count << " " << i;
        EXPECT_EQ(ShownMessages,
                  std::vector<std::string>{"Unable to read file: partial last "
                                           "record; " +
                                           std::to_string(count) + " entries kept\n t.fse"})
            << count;
    }
}
