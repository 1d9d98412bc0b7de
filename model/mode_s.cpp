// Mode S data strings: digits, variation under a mask, parity and bit
// inversion. Every operation works in place on a caller's buffer.
#include "model/mode_s.h"

#include "model/hex_string.h"
#include "model/random_source.h"

#include <cstring>

ModeSBlock ModeSBlockOf(ModeS112Settings& s) {
    return {ModeS112Bits,      ModeS112Digits, s.data,         s.mask,      sizeof s.data,
            sizeof s.mask,     s.droppedBits,  s.invertedBits, &s.preamble, &s.dataMode,
            &s.randomPreamble, &s.calcChecksum};
}

ModeSBlock ModeSBlockOf(ModeS56Settings& s) {
    return {ModeS56Bits,       ModeS56Digits,  s.data,         s.mask,      sizeof s.data,
            sizeof s.mask,     nullptr,        s.invertedBits, &s.preamble, &s.dataMode,
            &s.randomPreamble, &s.calcChecksum};
}

bool ModeSBlockOf(const Entry* e, ModeSBlock* block) {
    // One view type for readers and writers; a const entry is only read.
    Entry* entry = const_cast<Entry*>(e);
    if (e->type == ModeS112)
        *block = ModeSBlockOf(entry->modeS112);
    else if (e->type == ModeS56)
        *block = ModeSBlockOf(entry->modeS56);
    else
        return false;
    return true;
}

void RandomiseUnderMask(char* data, const char* mask) {
    for (int i = 0; data[i] != '\0' && mask[i] != '\0'; i++) {
        if (mask[i] == '0')
            continue; // an untouched digit draws no number
        int m = HexDigitValue(mask[i]);
        int d = HexDigitValue(data[i]);
        int r = NextRandom();
        data[i] = HexDigitChar((d & ~m) | (r & m & 15));
    }
}

void StepUnderMask(char* data, const char* mask, bool up) {
    int length = 0;
    while (data[length] != '\0' && mask[length] != '\0')
        length++;
    // The masked bits of the whole string form one counter; the carry runs
    // from the last digit toward digit 0 and past it wraps around.
    bool done = false;
    for (int i = length - 1; i >= 0 && !done; i--) {
        if (mask[i] == '0')
            continue;
        int d = HexDigitValue(data[i]);
        int m = HexDigitValue(mask[i]);
        for (int b = 1; b <= 8 && !done; b <<= 1) {
            if (m & b) {
                done = up ? (d & b) == 0 : (d & b) != 0;
                d ^= b;
            }
        }
        data[i] = HexDigitChar(d);
    }
}

constexpr unsigned ParityGenerator = 0xFFF409; // low 24 bits of x^24 + x^23 + ... + x^3 + 1

void ApplyModeSParity(char* data, int nbits) {
    if (nbits != ModeS56Bits && nbits != ModeS112Bits)
        return;
    int digits = nbits / 4;
    NormalizeHexString(data, digits); // upper case; missing or bad digits read as 0
    // The remainder of M(x) * x^24 divided by the generator, one message bit
    // at a time, most significant first.
    unsigned r = 0;
    for (int i = 0; i < digits - 6; i++) {
        unsigned d = static_cast<unsigned>(HexDigitValue(data[i]));
        for (int j = 3; j >= 0; j--) {
            unsigned top = ((r >> 23) ^ (d >> j)) & 1;
            r = (r << 1) & 0xFFFFFF;
            if (top)
                r ^= ParityGenerator;
        }
    }
    // The stored address/parity field is overlaid on the computed parity.
    unsigned field = 0;
    for (int i = digits - 6; i < digits; i++)
        field = (field << 4) | static_cast<unsigned>(HexDigitValue(data[i]));
    field ^= r;
    for (int i = 0; i < 6; i++)
        data[digits - 6 + i] = HexDigitChar((field >> (20 - 4 * i)) & 0xF);
    data[digits] = '\0';
}

void InvertListedBits(char* data, const uint8_t bits[BitListSize], int nbits) {
    for (int i = 0; i < BitListSize; i++) {
        int b = bits[i];
        if (b < 1 || b > nbits)
            continue;
        int k = b - 1;
        data[k / 4] = HexDigitChar(HexDigitValue(data[k / 4]) ^ (8 >> (k % 4)));
    }
}

int ModeSDigitsSent(const char* data, const uint8_t inverted[BitListSize], int calcChecksum,
                    int nbits, char* out) {
    size_t digits = static_cast<size_t>(nbits / 4);
    const void* end = std::memchr(data, '\0', digits);
    size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - data) : digits;
    std::memcpy(out, data, n);
    out[n] = '\0';
    if (!calcChecksum)
        return static_cast<int>(n);
    ApplyModeSParity(out, nbits); // reads the missing digits as 0
    InvertListedBits(out, inverted, nbits);
    return static_cast<int>(std::strlen(out));
}
