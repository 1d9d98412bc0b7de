// Well-formed hex digit strings for Mode S data and masks.
#pragma once

#include <cstdint>
#include <cstring>

// Every byte of a 64-bit word set to b.
constexpr uint64_t EveryHexByte(unsigned b) {
    return 0x0101010101010101ull * b;
}

// Zero when the 8 characters at p are all '0'-'9' or 'A'-'F', else the top
// bit of each byte that is not. Each byte is tested at once in its own lane:
// for a byte below 0x80, adding 0x80 - lo sets its top bit exactly when it
// is lo or above, and no carry crosses into the next byte.
inline uint64_t HexDigitMisfits(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    uint64_t low = w & EveryHexByte(0x7F);
    uint64_t digit = (low + EveryHexByte(0x80 - '0')) & ~(low + EveryHexByte(0x80 - '9' - 1));
    uint64_t letter = (low + EveryHexByte(0x80 - 'A')) & ~(low + EveryHexByte(0x80 - 'F' - 1));
    return ((digit | letter) & ~w & EveryHexByte(0x80)) ^ EveryHexByte(0x80);
}

// True when the first n characters (n of 8 or more) are upper-case hex
// digits already, as in nearly every loaded record: eight at a time, the
// last eight possibly overlapping.
inline bool NormalHexDigits(const char* buffer, int n) {
    if (n < 8)
        return false;
    uint64_t misfits = HexDigitMisfits(buffer + n - 8);
    for (int i = 0; i + 8 <= n; i += 8)
        misfits |= HexDigitMisfits(buffer + i);
    return misfits == 0;
}

// NormalizeHexString for a string with a character to change.
void RewriteHexString(char* buffer, int n);

// Makes buffer hold exactly n upper-case hex digits and a NUL (needs n + 1
// bytes): a-f become upper case, any other character and every place from
// the first NUL on become '0'. Inline: every loaded record has strings to
// check, and where n is known the check is a few word tests.
inline void NormalizeHexString(char* buffer, int n) {
    if (NormalHexDigits(buffer, n))
        buffer[n] = '\0';
    else
        RewriteHexString(buffer, n);
}

// A hex string field of records read one after another and the last
// well-formed text it held: the records of a file mostly repeat their masks
// and often their data, and a string equal byte for byte (its NUL too) to
// one made well formed is well formed already, which a comparison of a few
// words tells sooner than a test of every digit.
template <int n> class LastHexString {
  public:
    LastHexString() {
        std::memset(last_, '0', n);
        last_[n] = '\0';
    }
    // NormalizeHexString(field, n).
    void Normalize(char* field) {
        if (std::memcmp(field, last_, n + 1) == 0)
            return;
        NormalizeHexString(field, n);
        std::memcpy(last_, field, n + 1);
    }

  private:
    char last_[n + 1];
};
