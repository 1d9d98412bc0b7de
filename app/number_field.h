// The number fields of the small dialogs (go to record, multiple delete,
// chassis count) and the text buffer they share.
#pragma once

struct Window;

constexpr int FieldTextSize = 100;
extern char FieldText[FieldTextSize];

// Writes value into the field with "%d".
void SetNumberField(Window* dialog, int id, int value);
// Reads at most max - 1 characters of the field into FieldText; false when
// they do not begin with a decimal number, else the number in *value.
bool ReadNumberField(Window* dialog, int id, int max, int* value);
