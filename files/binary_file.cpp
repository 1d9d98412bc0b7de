// The binary entry file: the version word, the little-endian record image
// (field by field as the record table says), reading and writing the
// records, and the intake of every loaded entry.
#include "files/binary_file.h"

#include "files/record_fields.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/hex_string.h"
#include "model/section_rules.h"
#include "model/variation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

// --- little-endian image --------------------------------------------------

// Spelt out byte by byte: the compiler makes each a single load or store.
static void PutU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

static uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

static void PutI32(uint8_t* p, int32_t v) {
    PutU32(p, static_cast<uint32_t>(v));
}
static int32_t GetI32(const uint8_t* p) {
    return static_cast<int32_t>(GetU32(p));
}

static void PutF64(uint8_t* p, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(p, static_cast<uint32_t>(bits));
    PutU32(p + 4, static_cast<uint32_t>(bits >> 32));
}

// Inline: it is a single load, which the compiler sees only after deciding
// what to inline; called, it costs more than the rest of the decoding.
static inline double GetF64(const uint8_t* p) {
    uint64_t bits = GetU32(p) | static_cast<uint64_t>(GetU32(p + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Each field of the record table at its offset, a whole number or a real in
// little-endian order and any other field byte for byte. The table is known
// when compiling: each field becomes its own load and store, as if written
// out by hand.
template <size_t I> inline void EncodeLeaf(const char* e, uint8_t* out) {
    constexpr RecordLeaf f = RecordLeaves[I];
    if constexpr (f.kind == RealField) {
        double v;
        std::memcpy(&v, e + f.offset, sizeof v);
        PutF64(out + f.offset, v);
    } else if constexpr (f.size == sizeof(int32_t) && f.kind != ReservedField) {
        int32_t v;
        std::memcpy(&v, e + f.offset, sizeof v);
        PutI32(out + f.offset, v);
    } else {
        std::memcpy(out + f.offset, e + f.offset, f.size);
    }
}

template <size_t I> inline void DecodeLeaf(const uint8_t* in, char* e) {
    constexpr RecordLeaf f = RecordLeaves[I];
    if constexpr (f.kind == RealField) {
        double v = GetF64(in + f.offset);
        std::memcpy(e + f.offset, &v, sizeof v);
    } else if constexpr (f.size == sizeof(int32_t) && f.kind != ReservedField) {
        int32_t v = GetI32(in + f.offset);
        std::memcpy(e + f.offset, &v, sizeof v);
    } else {
        std::memcpy(e + f.offset, in + f.offset, f.size);
    }
}

template <size_t... I>
inline void EncodeLeaves(const char* e, uint8_t* out, std::index_sequence<I...>) {
    (EncodeLeaf<I>(e, out), ...);
}

template <size_t... I>
inline void DecodeLeaves(const uint8_t* in, char* e, std::index_sequence<I...>) {
    (DecodeLeaf<I>(in, e), ...);
}

void EncodeEntry(const Entry* e, uint8_t out[EntrySize]) {
    EncodeLeaves(reinterpret_cast<const char*>(e), out,
                 std::make_index_sequence<RecordLeaves.size()>());
}

void DecodeEntry(const uint8_t in[EntrySize], Entry* e) {
    DecodeLeaves(in, reinterpret_cast<char*>(e), std::make_index_sequence<RecordLeaves.size()>());
}

// --- the file ---------------------------------------------------------------

// Records go to and from the file a block at a time: a full table is then a
// few dozen system calls and calls into stdio instead of thousands.
constexpr int RecordsPerBlock = 1024; // 311 KB
static uint8_t RecordBlock[RecordsPerBlock][EntrySize];

bool WriteBinaryEntries(FILE* stream) {
    uint8_t word[4];
    PutU32(word, EntryFileVersion);
    if (std::fwrite(word, sizeof word, 1, stream) != 1)
        return false;
    for (int first = 0; first < Korvane.EntryCount; first += RecordsPerBlock) {
        size_t n = static_cast<size_t>(std::min(RecordsPerBlock, Korvane.EntryCount - first));
        for (size_t i = 0; i < n; i++)
            EncodeEntry(Korvane.EntryTable[first + i], RecordBlock[i]);
        if (std::fwrite(RecordBlock, EntrySize, n, stream) != n)
            return false;
    }
    return true;
}

BinaryHeaderResult ReadBinaryHeader(FILE* stream) {
    uint8_t bytes[4];
    if (std::fread(bytes, sizeof bytes, 1, stream) != 1)
        return BinaryHeaderResult::Unreadable;
    if (GetU32(bytes) != EntryFileVersion)
        return BinaryHeaderResult::WrongVersion;
    return BinaryHeaderResult::Ok;
}

bool CheckBinaryHeader(Window* owner, FILE* stream, const char* path) {
    BinaryHeaderResult header = ReadBinaryHeader(stream);
    if (header == BinaryHeaderResult::Ok)
        return true;
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText,
                  header == BinaryHeaderResult::WrongVersion ? "Wrong Version File: \n %s"
                                                             : "Unable to read file: \n %s",
                  path);
    ShowMessage(owner);
    return false;
}

static LastHexString<ModeS56Digits> LoadedData56, LoadedMask56;
static LastHexString<ModeS112Digits> LoadedData112, LoadedMask112;

void SanitiseLoadedRecord(Entry* e) {
    LoadedData56.Normalize(e->modeS56.data);
    LoadedMask56.Normalize(e->modeS56.mask);
    LoadedData112.Normalize(e->modeS112.data);
    LoadedMask112.Normalize(e->modeS112.mask);
    DropBitsAbove(e->modeS112.droppedBits, ModeS112Bits);
}

// The free record the next loaded entry goes into; null, after the message,
// when the table is full.
static Entry* NextFreeRecord(Window* owner) {
    if (Korvane.EntryCount >= MaxEntries) {
        std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText,
                      "Input data discarded\nExceeded %d records", MaxEntries);
        ShowMessage(owner);
        return nullptr;
    }
    return Korvane.EntryTable[Korvane.EntryCount];
}

namespace {
// One normalisation and its last value: the records of a file repeat their
// levels and widths (every entry but a pulse keeps the default width), and
// the division of a normalisation costs more than the rest of the intake.
// The last value is matched bit for bit, so that the result is the
// normalisation's own for every input, a zero's sign and NaN included.
class LastNormalized {
  public:
    explicit LastNormalized(double (*normalize)(double)) : normalize_(normalize) {}
    double operator()(double x) {
        uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        if (!known_ || bits != in_) {
            known_ = true;
            in_ = bits;
            out_ = normalize_(x);
        }
        return out_;
    }

  private:
    double (*normalize_)(double);
    bool known_ = false;
    uint64_t in_ = 0;
    double out_ = 0.0;
};
} // namespace

static LastNormalized LoadedLevel(NormalizeLevel);
static LastNormalized LoadedWidth(NormalizeWidth);

void KeepLoadedRecord() {
    Entry* e = Korvane.EntryTable[Korvane.EntryCount];
    e->spacing.mode = Fixed;
    e->amplitude.mode = Fixed;
    e->width.mode = Fixed;
    e->atcrbsMode = Fixed;
    e->modeS112.dataMode = Fixed;
    e->modeS56.dataMode = Fixed;
    e->startTime = NormalizeTime(e->startTime);
    e->amplitude.value = LoadedLevel(e->amplitude.value);
    e->width.value = LoadedWidth(e->width.value);
    Korvane.EntryCount++;
}

void ReadBinaryEntries(Window* owner, FILE* stream, const char* path, double timeOffset) {
    size_t bytes;
    int kept = 0; // records of this file taken
    do {
        bytes = std::fread(RecordBlock, 1, sizeof RecordBlock, stream);
        size_t n = bytes / EntrySize;
        for (size_t i = 0; i < n; i++) {
            // Decoded straight into the record: a copy of a record just
            // written field by field costs more than the decoding.
            Entry* e = NextFreeRecord(owner);
            if (e == nullptr)
                return;
            DecodeEntry(RecordBlock[i], e);
            e->startTime += timeOffset;
            SanitiseLoadedRecord(e);
            KeepLoadedRecord();
            kept++;
        }
    } while (bytes == sizeof RecordBlock);
    // Whole records only: a partial last one is left out, and said.
    if (bytes % EntrySize != 0) {
        std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText,
                      "Unable to read file: partial last record; %d entries kept\n %s", kept, path);
        ShowMessage(owner);
    }
}

int AddLoadedEntry(Window* owner, Entry* entry) {
    Entry* e = NextFreeRecord(owner);
    if (e == nullptr)
        return 1;
    *e = *entry;
    KeepLoadedRecord();
    return 0;
}
