// Number reading with defined results on overflow and bad text, and the
// fixed-decimal text of a number.
#include "model/number_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

static const char* SkipSpace(const char* p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        p++;
    return p;
}

static int DigitValue(char c, int base) {
    int v = NumberDigits.value[static_cast<unsigned char>(c)];
    return v < base ? v : -1;
}

// Skips the white space, the sign and (in base 16) a 0x before a digit;
// where the digits start, or null when no digit follows.
static inline const char* DigitsStart(const char* p, int base, bool* negative) {
    *negative = false;
    // Nearly every number starts with its first digit, before which there
    // is neither white space nor a sign to look for.
    if (DigitValue(*p, base) < 0) {
        p = SkipSpace(p);
        if (*p == '+' || *p == '-')
            *negative = *p++ == '-';
    }
    if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2], 16) >= 0)
        p += 2;
    return DigitValue(*p, base) < 0 ? nullptr : p;
}

// Reads digits of base into the low 32 bits of the value (wrapping), and
// tells whether the exact magnitude stayed within limit.
static bool ScanDigits(const char* p, int base, uint32_t* bits, bool* negative, bool* overflow,
                       uint64_t limit) {
    p = DigitsStart(p, base, negative);
    if (p == nullptr)
        return false;
    // Kept in locals: a store through the bool pointer might alias the text.
    uint32_t value = 0;
    uint64_t exact = 0;
    bool over = false;
    for (int d; (d = DigitValue(*p, base)) >= 0; p++) {
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
        if (!over) {
            exact = exact * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
            over = exact > limit;
        }
    }
    *overflow = over;
    *bits = value;
    return true;
}

static int32_t TwosComplement(uint32_t bits, bool negative) {
    uint32_t v = negative ? 0u - bits : bits;
    return static_cast<int32_t>(v); // modular conversion, defined since C++20 and by every compiler
}

// The wrapping conversions keep only the low 32 bits, so the exact magnitude
// is never looked at: the readers scan a great many of them.
static inline bool ScanWrapping(const char* text, int base, int32_t* value) {
    bool negative;
    const char* p = DigitsStart(text, base, &negative);
    if (p == nullptr)
        return false;
    uint32_t bits = 0;
    for (int d; (d = DigitValue(*p, base)) >= 0; p++)
        bits = bits * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    *value = TwosComplement(bits, negative);
    return true;
}

bool ScanHexText(const char* text, int32_t* value) {
    return ScanWrapping(text, 16, value);
}

bool ScanOctal(const char* text, int32_t* value) {
    return ScanWrapping(text, 8, value);
}

bool ScanDecimal(const char* text, int32_t* value) {
    uint32_t bits;
    bool negative, overflow;
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1;
    if (!ScanDigits(text, 10, &bits, &negative, &overflow, limit))
        return false;
    if (overflow ||
        (!negative && bits > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())))
        *value =
            negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    else
        *value = TwosComplement(bits, negative);
    return true;
}

bool ScanReal(const char* text, double* value) {
    char* end;
    double v = std::strtod(text, &end);
    if (end == text)
        return false;
    *value = v;
    return true;
}

char* FixedText(char* out, double value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; i++)
        scale *= 10;
    long long n = std::llround(value * static_cast<double>(scale));
    unsigned long long u =
        n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char digits[FixedTextSize]; // built from the last digit
    int at = FixedTextSize;
    for (int place = 0; u != 0 || place <= decimals; place++) {
        if (place == decimals && decimals > 0)
            digits[--at] = '.';
        digits[--at] = static_cast<char>('0' + u % 10);
        u /= 10;
    }
    if (n < 0) // a value that rounds to zero has no sign
        digits[--at] = '-';
    std::memcpy(out, digits + at, static_cast<size_t>(FixedTextSize - at));
    return out + (FixedTextSize - at);
}
