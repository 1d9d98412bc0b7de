// Building SVG text in a fixed buffer: plain pieces, numbers with a fixed
// count of decimals and escaped texts, written out in one go. The picture's
// many bars are built this way because printf's conversion of doubles is
// what would otherwise cost the most.
#pragma once

#include <cstdio>

constexpr int SvgTextSize = 8192; // enough for one element with its tooltip

struct SvgText {
    char text[SvgTextSize];
    int length; // characters in text, which is not NUL-terminated
};

// Empties the buffer.
void BeginSvgText(SvgText* t);

// Appends a piece as it stands; what would not fit is left off.
void AddPiece(SvgText* t, const char* piece);

// Appends value rounded to decimals (0 to 3) places, as "%.*f" writes it
// except that a value that rounds to zero has no sign; magnitudes beyond
// 1e12 are written as 1e12.
void AddFixed(SvgText* t, double value, int decimals);

// Appends text with &, <, >, " and ' written as XML references.
void AddEscaped(SvgText* t, const char* text);

// Writes the buffer to stream and empties it.
void PutSvgText(SvgText* t, FILE* stream);
