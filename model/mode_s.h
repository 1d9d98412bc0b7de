// Mode S data strings: single digits, variation under a mask, the Mode S
// parity and the inversion of listed bits; and one view over either Mode S
// block of an entry, for the code that treats the two alike.
#pragma once

#include "model/entry.h"

#include <cstdint>

// The fields of a ModeS112Settings or ModeS56Settings by the same names. A
// view made from a const block is only read through.
struct ModeSBlock {
    int bits;   // ModeS112Bits or ModeS56Bits
    int digits; // hex digits of data and mask
    char* data;
    char* mask;
    int dataSize, maskSize; // bytes of the data and mask fields
    uint8_t* droppedBits;   // null for Mode S 56, which has none
    uint8_t* invertedBits;
    int32_t* preamble;
    int32_t* dataMode;
    int32_t* randomPreamble;
    int32_t* calcChecksum;
};

ModeSBlock ModeSBlockOf(ModeS112Settings& s);
ModeSBlock ModeSBlockOf(ModeS56Settings& s);
// The block of the entry's type; false (and *block untouched) for ATCRBS,
// pulse and no type.
bool ModeSBlockOf(const Entry* e, ModeSBlock* block);

// The value of every character as a hex digit, 0 for what is not one.
struct HexDigitTable {
    int8_t value[256];
};
constexpr HexDigitTable MakeHexDigitTable() {
    HexDigitTable t = {};
    for (int c = 0; c < 10; c++)
        t.value['0' + c] = static_cast<int8_t>(c);
    for (int c = 0; c < 6; c++)
        t.value['a' + c] = t.value['A' + c] = static_cast<int8_t>(10 + c);
    return t;
}
inline constexpr HexDigitTable HexDigitValues = MakeHexDigitTable();

// A hex digit's value (0 for anything else) and the upper-case digit of a
// value ('0' outside 0..15): lookups without branches, inline, since the
// digits of random data are random and a branch on them would miss half the time.
inline int HexDigitValue(char c) {
    return HexDigitValues.value[static_cast<unsigned char>(c)];
}

inline char HexDigitChar(int v) {
    return v >= 0 && v <= 15 ? "0123456789ABCDEF"[v] : '0';
}

void RandomiseUnderMask(char* data, const char* mask);
void StepUnderMask(char* data, const char* mask, bool up);
void ApplyModeSParity(char* data, int nbits);
void InvertListedBits(char* data, const uint8_t bits[BitListSize], int nbits);

// The data digits a playback file carries for a Mode S block of nbits (56 or
// 112), into out (at least nbits / 4 + 1 bytes): with a computed checksum the
// parity filled in, then the inverted bits applied; otherwise the digits as
// the block holds them, up to its first NUL and at most one message's.
// Returns how many digits out holds before its NUL.
int ModeSDigitsSent(const char* data, const uint8_t inverted[BitListSize], int calcChecksum,
                    int nbits, char* out);
