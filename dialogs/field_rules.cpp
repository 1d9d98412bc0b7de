// The window-free rules of the dialog fields.
#include "dialogs/field_rules.h"

#include "model/number_text.h"

#include <cstdio>

// Judges and converts field text without touching a window. FirstRejectedChar gives the filters a
// position to act on, while the bit-number and preamble functions turn text into stored values and
// back, with 0 standing for an empty bit place.
static bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

static bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static int FirstRejectedDecimal(const char* text, bool negativesAllowed) {
    bool pointSeen = false;
    for (int i = 0; text[i] != '\0'; i++) {
        char c = text[i];
        if (IsDigit(c))
            continue;
        if (c == '-' && i == 0 && negativesAllowed)
            continue;
        // Only one point passes: "1.2.3" is refused at position 3.
        if (c == '.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        return i;
    }
    return -1;
}

int FirstRejectedChar(FieldFilterKind kind, const char* text, bool negativesAllowed) {
    if (kind == DecimalChars)
        return FirstRejectedDecimal(text, negativesAllowed);
    for (int i = 0; text[i] != '\0'; i++) {
        char c = text[i];
        bool accepted = kind == OctalChars   ? (c >= '0' && c <= '7')
                        : kind == DigitChars ? IsDigit(c)
                                             : IsHexDigit(c);
        if (!accepted)
            return i;
    }
    return -1;
}

uint8_t ReadBitNumber(const char* text, int highest) {
    int32_t n;
    // The range is checked before the narrowing, which would turn 300 into 44; highest must
    // therefore not exceed 255.
    if (!ScanDecimal(text, &n) || n < 0 || n > highest)
        return 0;
    return static_cast<uint8_t>(n);
}

void FormatBitNumber(uint8_t bit, char* text) {
    if (bit == 0)
        text[0] = '\0';
    else
        std::snprintf(text, 4, "%d", bit);
}

bool ReadPreamble(const char* text, int32_t* preamble) {
    // Cut to one character so that ScanHex cannot take more: "1F" gives 1, not 31.
    char first[2] = {text[0], '\0'};
    int32_t v;
    if (!ScanHex(first, &v))
        return false;
    *preamble = v;
    return true;
}
