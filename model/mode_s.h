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

int HexDigitValue(char c);
char HexDigitChar(int v);
void RandomiseUnderMask(char* data, const char* mask);
void StepUnderMask(char* data, const char* mask, bool up);
void ApplyModeSParity(char* data, int nbits);
void InvertListedBits(char* data, const uint8_t bits[BitListSize], int nbits);

// The data digits a playback file carries for a Mode S block of nbits (56 or
// 112), into out (at least nbits / 4 + 1 bytes): with a computed checksum the
// parity filled in, then the inverted bits applied; otherwise the digits as
// the block holds them, up to its first NUL and at most one message's.
void ModeSDigitsSent(const char* data, const uint8_t inverted[BitListSize], int calcChecksum,
                     int nbits, char* out);
