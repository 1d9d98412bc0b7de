// The fixed buffer of SVG text and its pieces.
#include "plot/svg_text.h"

#include "model/number_text.h"

#include <cstring>

// Gathers SVG text in a buffer of fixed size. Every append ends in AddBytes, which cuts off what
// does not fit, and PutSvgText writes the result and leaves the buffer ready for reuse. A buffer
// that was not zeroed needs BeginSvgText first, since appends start at length.
void BeginSvgText(SvgText* t) {
    t->length = 0;
}

static void AddBytes(SvgText* t, const char* bytes, int count) {
    // At length 8190 a piece of 5 bytes keeps its first 2; a full buffer takes none.
    if (count > SvgTextSize - t->length)
        count = SvgTextSize - t->length;
    std::memcpy(t->text + t->length, bytes, static_cast<size_t>(count));
    t->length += count;
}

void AddPiece(SvgText* t, const char* piece) {
    AddBytes(t, piece, static_cast<int>(std::strlen(piece)));
}

void AddFixed(SvgText* t, double value, int decimals) {
    constexpr double Largest = 1e12;
    // Any count out of range becomes 3, so -1 does too.
    if (decimals < 0 || decimals > 3)
        decimals = 3;
    if (!(value > -Largest)) // NaN included
        value = -Largest;
    if (value > Largest)
        value = Largest;
    char text[FixedTextSize];
    AddBytes(t, text, static_cast<int>(FixedText(text, value, decimals) - text));
}

void AddEscaped(SvgText* t, const char* text) {
    // run marks the start of the text not yet copied. For a<b, "a" is copied at the '<', then the
    // reference, and "b" at the end.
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
    // A failed write shows only in the stream's error flag, which WriteTimelineSvg checks at its
    // end.
    std::fwrite(t->text, 1, static_cast<size_t>(t->length), stream);
    t->length = 0;
}
