// The rules of the dialog fields that need no window: which typed character
// a field refuses and how a bit number and a preamble are read from a
// field's text. The rules of the stored values themselves (bit-list order,
// the preamble clamp) are the model's. The field routines apply them to the
// edit controls; the fuzz targets and tests call them directly.
#pragma once

#include "model/section_rules.h"

#include <cstdint>

enum FieldFilterKind { DecimalChars, OctalChars, DigitChars, HexChars };

// Position of the first character of text that a field of this kind refuses,
// or -1 when it accepts the whole text (empty text included). A decimal field
// takes digits, one '.' and, when negatives are allowed, a leading '-'.
int FirstRejectedChar(FieldFilterKind kind, const char* text, bool negativesAllowed);

// A bit number read as "%d": the number when it lies in 0..highest, else 0.
uint8_t ReadBitNumber(const char* text, int highest);

// A bit number as a field shows it: "%d", empty text for 0 (needs 4 bytes).
void FormatBitNumber(uint8_t bit, char* text);

// Reads the first character of text as one hex digit into preamble; false,
// and preamble unchanged, when it is not one.
bool ReadPreamble(const char* text, int32_t* preamble);
