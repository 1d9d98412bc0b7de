// Reading numbers from text with defined results for every input, in the
// manner of the scanf conversions the readers and dialogs name: leading
// white space, an optional sign, then digits up to the first other character;
// and the one fixed-decimal text the tables and the picture write.
#pragma once

#include <cstdint>

// The value of every character as a digit of base 16, 16 for no digit: one
// look-up per character, the readers scan a great many numbers.
struct NumberDigitTable {
    uint8_t value[256];
    constexpr NumberDigitTable() : value() {
        for (int c = 0; c < 256; c++)
            value[c] = 16;
        for (int c = '0'; c <= '9'; c++)
            value[c] = static_cast<uint8_t>(c - '0');
        for (int c = 'a'; c <= 'f'; c++)
            value[c] = static_cast<uint8_t>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; c++)
            value[c] = static_cast<uint8_t>(c - 'A' + 10);
    }
};
inline constexpr NumberDigitTable NumberDigits;

// "%x" of any text: white space, a sign, a 0x, or no number at all.
bool ScanHexText(const char* text, int32_t* value);

// "%x": optional 0x/0X; the low 32 bits of the value, two's complement.
// Inline for a text that starts with its first digit, as nearly every
// number in a file does; any other goes to ScanHexText.
inline bool ScanHex(const char* text, int32_t* value) {
    unsigned d = NumberDigits.value[static_cast<unsigned char>(text[0])];
    if (d >= 16 || (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')))
        return ScanHexText(text, value);
    uint32_t bits = 0;
    for (const char* p = text; (d = NumberDigits.value[static_cast<unsigned char>(*p)]) < 16; p++)
        bits = bits * 16 + d;
    *value = static_cast<int32_t>(bits); // modular, as ScanHexText's
    return true;
}
// "%o": the low 32 bits of the value, two's complement.
bool ScanOctal(const char* text, int32_t* value);
// "%d": saturates at the limits of int32_t.
bool ScanDecimal(const char* text, int32_t* value);
// "%lf": a decimal real; overflow gives +-HUGE_VAL.
bool ScanReal(const char* text, double* value);

// Longest text FixedText writes: a sign, 19 digits and the point.
constexpr int FixedTextSize = 21; // bytes

// Writes value with decimals (0 to 18) places, the last rounded (halves away
// from zero), as "%.*f" writes it except that a value that rounds to zero
// has no sign; not terminated. The caller keeps value * 10^decimals within
// the range of long long. Returns where the text ends.
char* FixedText(char* out, double value, int decimals);
