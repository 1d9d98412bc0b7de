// The fixed buffer of SVG text and its pieces.
#include "plot/svg_text.h"

#include <cmath>
#include <cstring>

void BeginSvgText(SvgText* t) {
    t->length = 0;
}

static void AddBytes(SvgText* t, const char* bytes, int count) {
    if (count > SvgTextSize - t->length)
        count = SvgTextSize - t->length;
    std::memcpy(t->text + t->length, bytes, static_cast<size_t>(count));
    t->length += count;
}

void AddPiece(SvgText* t, const char* piece) {
    AddBytes(t, piece, static_cast<int>(std::strlen(piece)));
}

void AddFixed(SvgText* t, double value, int decimals) {
    static const long long Scale[] = {1, 10, 100, 1000};
    constexpr double Largest = 1e12;
    if (decimals < 0 || decimals > 3)
        decimals = 3;
    if (!(value > -Largest)) // NaN included
        value = -Largest;
    if (value > Largest)
        value = Largest;
    long long n = std::llround(value * static_cast<double>(Scale[decimals]));
    bool negative = n < 0; // a value that rounds to zero has no sign
    char digits[32];
    int at = sizeof digits;
    for (int place = 0; n != 0 || place <= decimals; place++) {
        if (place == decimals && decimals > 0)
            digits[--at] = '.';
        long long digit = n % 10;
        digits[--at] = static_cast<char>('0' + (digit < 0 ? -digit : digit));
        n /= 10;
    }
    if (negative)
        digits[--at] = '-';
    AddBytes(t, digits + at, static_cast<int>(sizeof digits) - at);
}

void AddEscaped(SvgText* t, const char* text) {
    for (const char* run = text;; text++) {
        const char* reference = nullptr;
        switch (*text) {
        case '&':
            reference = "&amp;";
            break;
        case '<':
            reference = "&lt;";
            break;
        case '>':
            reference = "&gt;";
            break;
        case '"':
            reference = "&quot;";
            break;
        case '\'':
            reference = "&apos;";
            break;
        case '\0':
            AddBytes(t, run, static_cast<int>(text - run));
            return;
        default:
            continue;
        }
        AddBytes(t, run, static_cast<int>(text - run));
        AddPiece(t, reference);
        run = text + 1;
    }
}

void PutSvgText(SvgText* t, FILE* stream) {
    std::fwrite(t->text, 1, static_cast<size_t>(t->length), stream);
    t->length = 0;
}
