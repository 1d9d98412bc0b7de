// The transmission record and its fixed byte layout.
//
// One Entry is 304 bytes and is the same in memory and in the binary entry
// file. Every offset below is part of the file format, so the layout is
// pinned by static_asserts; the file code still serialises field by field so
// that the file stays little-endian on any host.
#pragma once

#include <cstddef>
#include <cstdint>

enum TransmissionType : int32_t {
    NoType = 0,
    ModeS56 = 1,
    Atcrbs = 2,
    ModeS112 = 3,
    Pulse = 4,
};

enum VariationMode : int32_t {
    Fixed = 0,
    Random = 1,
    Increment = 2,
    Decrement = 3,
    Delay = 4, // spacing only
};

// Sizes of the Mode S messages and of their fields.
constexpr int ModeS112Bits = 112;                // bits of a Mode S 112 message
constexpr int ModeS56Bits = 56;                  // bits of a Mode S 56 message
constexpr int ModeS112Digits = ModeS112Bits / 4; // hex digits of its data or mask string
constexpr int ModeS56Digits = ModeS56Bits / 4;
constexpr int BitListSize = 8; // places of a dropped or inverted bits list

// One numeric setting with the parameters of its variation across a batch.
struct VariedValue {
    double value; // current value
    double min;   // lower bound for Random
    double max;   // upper bound for Random
    double step;  // step for Increment/Decrement; maximum delay for spacing in Delay mode
    int32_t mode; // VariationMode
    uint8_t reserved[4];
};

struct ModeS112Settings {
    char data[32]; // ModeS112Digits hex digits, NUL-terminated; last six are address/parity
    char mask[32]; // ModeS112Digits hex digits; 1-bits vary across a batch
    uint8_t droppedBits[BitListSize];  // bit numbers 1..112, 0 = empty place
    uint8_t invertedBits[BitListSize]; // bit numbers 1..112, applied after the parity
    int32_t preamble;                  // 4-bit pulse pattern, 15 = all four pulses
    int32_t dataMode;                  // VariationMode 0..3 of data under mask
    int32_t randomPreamble;            // nonzero: each created entry draws its preamble
    int32_t calcChecksum;              // nonzero: parity computed when written
};

struct ModeS56Settings {
    char data[18];                     // ModeS56Digits hex digits, NUL-terminated
    char mask[18];                     // ModeS56Digits hex digits
    uint8_t invertedBits[BitListSize]; // bit numbers 1..56
    int32_t preamble;
    int32_t dataMode;
    int32_t randomPreamble;
    int32_t calcChecksum;
};

struct Entry {
    int32_t type;          // TransmissionType
    int32_t batchCount;    // entries one Create Entries makes (template)
    double startTime;      // us, 0..MaxTime on the TimeGrid (model/variation.h)
    VariedValue spacing;   // us; gap after each created entry (template)
    VariedValue amplitude; // dBm, MinLevel..MaxLevel on the LevelGrid; step in dB
    VariedValue width;     // us, MinWidth..MaxWidth on the TimeGrid (Pulse)
    int32_t atcrbsCode;    // 12-bit reply code
    int32_t atcrbsMask;    // 12-bit mask of the bits that vary
    int32_t atcrbsMode;    // VariationMode 0..3
    ModeS112Settings modeS112;
    ModeS56Settings modeS56;
};

constexpr int EntrySize = 304;
constexpr int MaxEntries = 36000;

static_assert(sizeof(ModeS112Settings::data) > ModeS112Digits &&
                  sizeof(ModeS56Settings::data) > ModeS56Digits,
              "room for the digits and their NUL");
static_assert(sizeof(VariedValue) == 40, "VariedValue layout");
static_assert(offsetof(VariedValue, min) == 8 && offsetof(VariedValue, max) == 16 &&
                  offsetof(VariedValue, step) == 24 && offsetof(VariedValue, mode) == 32 &&
                  offsetof(VariedValue, reserved) == 36,
              "VariedValue offsets");
static_assert(sizeof(ModeS112Settings) == 96, "ModeS112Settings layout");
static_assert(offsetof(ModeS112Settings, mask) == 32 &&
                  offsetof(ModeS112Settings, droppedBits) == 64 &&
                  offsetof(ModeS112Settings, invertedBits) == 72 &&
                  offsetof(ModeS112Settings, preamble) == 80 &&
                  offsetof(ModeS112Settings, dataMode) == 84 &&
                  offsetof(ModeS112Settings, randomPreamble) == 88 &&
                  offsetof(ModeS112Settings, calcChecksum) == 92,
              "ModeS112Settings offsets");
static_assert(sizeof(ModeS56Settings) == 60, "ModeS56Settings layout");
static_assert(offsetof(ModeS56Settings, mask) == 18 &&
                  offsetof(ModeS56Settings, invertedBits) == 36 &&
                  offsetof(ModeS56Settings, preamble) == 44 &&
                  offsetof(ModeS56Settings, dataMode) == 48 &&
                  offsetof(ModeS56Settings, randomPreamble) == 52 &&
                  offsetof(ModeS56Settings, calcChecksum) == 56,
              "ModeS56Settings offsets");
static_assert(sizeof(Entry) == EntrySize, "Entry layout");
static_assert(offsetof(Entry, batchCount) == 4 && offsetof(Entry, startTime) == 8 &&
                  offsetof(Entry, spacing) == 16 && offsetof(Entry, amplitude) == 56 &&
                  offsetof(Entry, width) == 96 && offsetof(Entry, atcrbsCode) == 136 &&
                  offsetof(Entry, atcrbsMask) == 140 && offsetof(Entry, atcrbsMode) == 144 &&
                  offsetof(Entry, modeS112) == 148 && offsetof(Entry, modeS56) == 244,
              "Entry offsets");
