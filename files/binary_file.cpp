// The binary entry file: the version word, the little-endian record image,
// reading and writing the records, and the intake of every loaded entry.
#include "files/binary_file.h"

#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/hex_string.h"
#include "model/section_rules.h"
#include "model/variation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

// Offsets inside the image; they match the in-memory layout pinned in entry.h.
static void EncodeVaried(const VariedValue* v, uint8_t* p) {
    PutF64(p, v->value);
    PutF64(p + 8, v->min);
    PutF64(p + 16, v->max);
    PutF64(p + 24, v->step);
    PutI32(p + 32, v->mode);
    std::memcpy(p + 36, v->reserved, 4);
}

static void DecodeVaried(const uint8_t* p, VariedValue* v) {
    v->value = GetF64(p);
    v->min = GetF64(p + 8);
    v->max = GetF64(p + 16);
    v->step = GetF64(p + 24);
    v->mode = GetI32(p + 32);
    std::memcpy(v->reserved, p + 36, 4);
}

void EncodeEntry(const Entry* e, uint8_t out[EntrySize]) {
    PutI32(out, e->type);
    PutI32(out + 4, e->batchCount);
    PutF64(out + 8, e->startTime);
    EncodeVaried(&e->spacing, out + 16);
    EncodeVaried(&e->amplitude, out + 56);
    EncodeVaried(&e->width, out + 96);
    PutI32(out + 136, e->atcrbsCode);
    PutI32(out + 140, e->atcrbsMask);
    PutI32(out + 144, e->atcrbsMode);
    const ModeS112Settings* l = &e->modeS112;
    std::memcpy(out + 148, l->data, 32);
    std::memcpy(out + 180, l->mask, 32);
    std::memcpy(out + 212, l->droppedBits, 8);
    std::memcpy(out + 220, l->invertedBits, 8);
    PutI32(out + 228, l->preamble);
    PutI32(out + 232, l->dataMode);
    PutI32(out + 236, l->randomPreamble);
    PutI32(out + 240, l->calcChecksum);
    const ModeS56Settings* s = &e->modeS56;
    std::memcpy(out + 244, s->data, 18);
    std::memcpy(out + 262, s->mask, 18);
    std::memcpy(out + 280, s->invertedBits, 8);
    PutI32(out + 288, s->preamble);
    PutI32(out + 292, s->dataMode);
    PutI32(out + 296, s->randomPreamble);
    PutI32(out + 300, s->calcChecksum);
}

void DecodeEntry(const uint8_t in[EntrySize], Entry* e) {
    e->type = GetI32(in);
    e->batchCount = GetI32(in + 4);
    e->startTime = GetF64(in + 8);
    DecodeVaried(in + 16, &e->spacing);
    DecodeVaried(in + 56, &e->amplitude);
    DecodeVaried(in + 96, &e->width);
    e->atcrbsCode = GetI32(in + 136);
    e->atcrbsMask = GetI32(in + 140);
    e->atcrbsMode = GetI32(in + 144);
    ModeS112Settings* l = &e->modeS112;
    std::memcpy(l->data, in + 148, 32);
    std::memcpy(l->mask, in + 180, 32);
    std::memcpy(l->droppedBits, in + 212, 8);
    std::memcpy(l->invertedBits, in + 220, 8);
    l->preamble = GetI32(in + 228);
    l->dataMode = GetI32(in + 232);
    l->randomPreamble = GetI32(in + 236);
    l->calcChecksum = GetI32(in + 240);
    ModeS56Settings* s = &e->modeS56;
    std::memcpy(s->data, in + 244, 18);
    std::memcpy(s->mask, in + 262, 18);
    std::memcpy(s->invertedBits, in + 280, 8);
    s->preamble = GetI32(in + 288);
    s->dataMode = GetI32(in + 292);
    s->randomPreamble = GetI32(in + 296);
    s->calcChecksum = GetI32(in + 300);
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

void SanitiseLoadedRecord(Entry* e) {
    NormalizeHexString(e->modeS56.data, ModeS56Digits);
    NormalizeHexString(e->modeS56.mask, ModeS56Digits);
    NormalizeHexString(e->modeS112.data, ModeS112Digits);
    NormalizeHexString(e->modeS112.mask, ModeS112Digits);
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

void KeepLoadedRecord() {
    Entry* e = Korvane.EntryTable[Korvane.EntryCount];
    e->spacing.mode = Fixed;
    e->amplitude.mode = Fixed;
    e->width.mode = Fixed;
    e->atcrbsMode = Fixed;
    e->modeS112.dataMode = Fixed;
    e->modeS56.dataMode = Fixed;
    e->startTime = NormalizeTime(e->startTime);
    e->amplitude.value = NormalizeLevel(e->amplitude.value);
    e->width.value = NormalizeWidth(e->width.value);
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
