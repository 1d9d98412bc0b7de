// The field routines that every configuration dialog shares: the character
// filters, the preamble field, the code mode button and the bit-number rows.
// Each takes the dialog window and control ids.
#pragma once

#include "model/entry.h"

#include <cstdint>

struct Window;

// Each filter reads the field and, at the first character the field refuses,
// sends it one Backspace: one character goes per notification.
void FilterDecimalField(Window* dialog, int id, int negativesAllowed);
void FilterOctalField(Window* dialog, int id);
void FilterDigitsField(Window* dialog, int id);
void FilterHexField(Window* dialog, int id);

// Clamps the preamble to 0..15 (outside it becomes 15) and shows it as one hex digit.
void SetPreambleField(Window* dialog, int id, int32_t* preamble);
// Takes the field's first character as the preamble when it is a hex digit.
void GetPreambleField(Window* dialog, int id, int32_t* preamble);

enum CodeModeKind { CodeModeS112, CodeModeS56, CodeAtcrbs };

// The mode and mask a code mode button shows; hexMask for the Mode S kinds,
// codeMask for ATCRBS.
struct CodeModeFields {
    int32_t* mode;
    char* hexMask;
    int32_t* codeMask;
};

// Brings the mode into 0..3, normalises the mask, names the mode on the
// button and, unless Fixed, writes the mask into its field.
void SetCodeModeButton(Window* dialog, int buttonId, CodeModeKind kind, CodeModeFields fields);

// Normalises a bit list (ascending, no repeats, empty places last, nothing
// above highest) and shows it in its eight fields.
void SetBitListFields(Window* dialog, uint8_t list[BitListSize], const int ids[BitListSize],
                      int highest);
// Reads the eight fields into the list; unreadable or out-of-range numbers become 0.
void GetBitListFields(Window* dialog, uint8_t list[BitListSize], const int ids[BitListSize],
                      int highest);

// Reads a field as "%lf", "%o" or "%d"; false and the value unchanged when
// the text holds no number. maxChars is how much of the text is read.
bool ReadRealField(Window* dialog, int id, int maxChars, double* value);
bool ReadOctalField(Window* dialog, int id, int maxChars, int32_t* value);
bool ReadDecimalField(Window* dialog, int id, int maxChars, int32_t* value);
// Writes a value into a field with a printf format taking one double or int.
void ShowRealField(Window* dialog, int id, const char* format, double value);
void ShowIntField(Window* dialog, int id, const char* format, int value);
