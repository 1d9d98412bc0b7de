// Fuzz target: the dialogs' field rules and the Mode S string operations on
// arbitrary text. Each routine's result is checked against its contract:
// filters point at the first refused character, hex strings hold exactly
// their digits, bit lists come out ascending without repeats, and the Mode S
// operations keep the digits outside their mask and undo themselves.
#include "dialogs/field_rules.h"
#include "fuzz/fuzz_support.h"
#include "model/hex_string.h"
#include "model/mode_s.h"
#include "model/number_text.h"

#include <cstring>
#include <initializer_list>

constexpr size_t FieldChars = 199; // the filters read this much of a field

static bool Accepted(FieldFilterKind kind, char c) {
    switch (kind) {
    case OctalChars:
        return c >= '0' && c <= '7';
    case DigitChars:
        return c >= '0' && c <= '9';
    case HexChars:
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    default:
        return (c >= '0' && c <= '9') || c == '.' || c == '-';
    }
}

// The refused position r: every character before it passes the kind's
// character class, the prefix before it is accepted whole, and the prefix
// through it is refused at r.
static void CheckFilter(FieldFilterKind kind, const char* text, bool negatives) {
    int r = FirstRejectedChar(kind, text, negatives);
    int n = static_cast<int>(std::strlen(text));
    FUZZ_CHECK(r >= -1 && r < n);
    int end = r < 0 ? n : r;
    for (int i = 0; i < end; i++)
        FUZZ_CHECK(Accepted(kind, text[i]));
    if (kind == DecimalChars) {
        int points = 0;
        for (int i = 0; i < end; i++) {
            points += text[i] == '.';
            FUZZ_CHECK(text[i] != '-' || (i == 0 && negatives));
        }
        FUZZ_CHECK(points <= 1);
    }
    if (r < 0)
        return;
    char prefix[FieldChars + 1];
    std::memcpy(prefix, text, static_cast<size_t>(r));
    prefix[r] = '\0';
    FUZZ_CHECK(FirstRejectedChar(kind, prefix, negatives) == -1);
    prefix[r] = text[r];
    prefix[r + 1] = '\0';
    FUZZ_CHECK(FirstRejectedChar(kind, prefix, negatives) == r);
}

// Normalises the first n bytes of raw (NULs included) and checks the digits.
static void CheckNormalize(const uint8_t* raw, size_t size, int n) {
    char buffer[64];
    size_t m = size < static_cast<size_t>(n) ? size : static_cast<size_t>(n);
    std::memset(buffer, 'x', sizeof buffer);
    std::memcpy(buffer, raw, m);
    if (m < static_cast<size_t>(n))
        buffer[m] = '\0';
    char before[64];
    std::memcpy(before, buffer, sizeof buffer);
    NormalizeHexString(buffer, n);
    FUZZ_CHECK(IsHexString(buffer, n));
    bool ended = false;
    for (int i = 0; i < n; i++) {
        char c = before[i];
        ended = ended || c == '\0';
        char expected = ended                    ? '0'
                        : (c >= 'a' && c <= 'f') ? static_cast<char>(c - 32)
                        : ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) ? c
                                                                             : '0';
        FUZZ_CHECK(buffer[i] == expected);
    }
    FUZZ_CHECK(std::memcmp(buffer + n + 1, before + n + 1, sizeof buffer - n - 1) == 0);
    char again[64];
    std::memcpy(again, buffer, sizeof again);
    NormalizeHexString(again, n);
    FUZZ_CHECK(std::memcmp(again, buffer, sizeof again) == 0);
}

static void CheckBitList(const uint8_t* raw, size_t size, int highest) {
    uint8_t list[BitListSize] = {};
    std::memcpy(list, raw, size < sizeof list ? size : sizeof list);
    bool wanted[256] = {};
    for (uint8_t b : list)
        if (b != 0 && b <= highest)
            wanted[b] = true;
    NormalizeBitList(list, highest);
    int i = 0;
    for (int b = 1; b < 256; b++)
        if (wanted[b])
            FUZZ_CHECK(list[i++] == b);
    for (; i < BitListSize; i++)
        FUZZ_CHECK(list[i] == 0);
    for (uint8_t b = 0; b <= highest && b < 200; b++) {
        char text[4];
        FormatBitNumber(b, text);
        FUZZ_CHECK(ReadBitNumber(text, highest) == b);
    }
}

static void CheckTextReads(const char* text) {
    FUZZ_CHECK(ReadBitNumber(text, 56) <= 56 && ReadBitNumber(text, 112) <= 112);
    int32_t p = -7;
    if (ReadPreamble(text, &p))
        FUZZ_CHECK(p >= 0 && p <= 15);
    else
        FUZZ_CHECK(p == -7);
    int32_t v;
    double x;
    ScanHex(text, &v);
    ScanOctal(text, &v);
    ScanDecimal(text, &v);
    ScanReal(text, &x);
}

static int32_t ReadInt(const uint8_t* raw, size_t size) {
    int32_t v = 0;
    std::memcpy(&v, raw, size < sizeof v ? size : sizeof v);
    return v;
}

// Well-formed data and mask of n digits taken from raw.
static void TakeHex(char* data, const uint8_t* raw, size_t size, int n) {
    size_t m = size < static_cast<size_t>(n) ? size : static_cast<size_t>(n);
    std::memcpy(data, raw, m);
    data[m] = '\0';
    NormalizeHexString(data, n);
}

static bool SameOutsideMask(const char* a, const char* b, const char* mask, int n) {
    for (int i = 0; i < n; i++)
        if ((HexDigitValue(a[i]) & ~HexDigitValue(mask[i])) !=
            (HexDigitValue(b[i]) & ~HexDigitValue(mask[i])))
            return false;
    return true;
}

static void CheckModeS(const uint8_t* raw, size_t size, int nbits) {
    int n = nbits / 4;
    char data[32], mask[32], work[32], step[32];
    TakeHex(data, raw, size, n);
    size_t skip = size < static_cast<size_t>(n) ? size : static_cast<size_t>(n);
    TakeHex(mask, raw + skip, size - skip, n);

    std::memcpy(work, data, sizeof work);
    RandomiseUnderMask(work, mask);
    FUZZ_CHECK(IsHexString(work, n) && SameOutsideMask(work, data, mask, n));

    std::memcpy(step, data, sizeof step);
    StepUnderMask(step, mask, true);
    FUZZ_CHECK(IsHexString(step, n) && SameOutsideMask(step, data, mask, n));
    StepUnderMask(step, mask, false);
    FUZZ_CHECK(std::strcmp(step, data) == 0);

    std::memcpy(work, data, sizeof work);
    ApplyModeSParity(work, nbits);
    FUZZ_CHECK(IsHexString(work, n) && std::memcmp(work, data, static_cast<size_t>(n - 6)) == 0);
    ApplyModeSParity(work, nbits); // the overlay undoes itself
    FUZZ_CHECK(std::strcmp(work, data) == 0);

    uint8_t bits[8] = {};
    std::memcpy(bits, raw, size < sizeof bits ? size : sizeof bits);
    std::memcpy(work, data, sizeof work);
    InvertListedBits(work, bits, nbits);
    FUZZ_CHECK(IsHexString(work, n));
    for (int k = 0; k < nbits; k++) { // a bit listed an odd number of times is inverted
        int times = 0;
        for (uint8_t b : bits)
            times += b == k + 1;
        int flipped =
            ((HexDigitValue(work[k / 4]) ^ HexDigitValue(data[k / 4])) >> (3 - k % 4)) & 1;
        FUZZ_CHECK(flipped == times % 2);
    }
    InvertListedBits(work, bits, nbits);
    FUZZ_CHECK(std::strcmp(work, data) == 0);

    // Raw text of any length: the parity normalises the buffer itself.
    std::memset(work, 'x', sizeof work);
    std::memcpy(work, raw, size < static_cast<size_t>(n) ? size : static_cast<size_t>(n));
    ApplyModeSParity(work, nbits);
    FUZZ_CHECK(IsHexString(work, n));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char text[FieldChars + 1];
    size_t n = size < FieldChars ? size : FieldChars;
    std::memcpy(text, data, n);
    text[n] = '\0';
    for (FieldFilterKind kind : {DecimalChars, OctalChars, DigitChars, HexChars})
        for (bool negatives : {false, true})
            CheckFilter(kind, text, negatives);
    for (int digits : {1, 6, 14, 28, 62})
        CheckNormalize(data, size, digits);
    CheckBitList(data, size, 56);
    CheckBitList(data, size, 112);
    CheckBitList(data + (size > 8 ? 8 : size), size > 8 ? size - 8 : 0, size > 0 ? data[0] : 0);
    int32_t p = ClampPreamble(ReadInt(data, size));
    FUZZ_CHECK(p >= 0 && p <= 15);
    CheckTextReads(text);
    CheckModeS(data, size, 56);
    CheckModeS(data, size, 112);
    return 0;
}
