// Number fields of the small dialogs.
#include "app/number_field.h"

#include "model/number_text.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstdio>

// Reading leaves the field's text in one shared buffer, so after a failure the caller can tell
// empty from non-numeric.
char FieldText[FieldTextSize];

void SetNumberField(Window* dialog, int id, int value) {
    char text[20];
    std::snprintf(text, sizeof text, "%d", value);
    SetDlgItemText(dialog, id, text);
}

bool ReadNumberField(Window* dialog, int id, int max, int* value) {
    GetDlgItemText(dialog, id, FieldText, max);
    int32_t n = 0;
    // A failed scan leaves *value untouched, so a caller can keep its previous number.
    if (!ScanDecimal(FieldText, &n))
        return false;
    *value = n;
    return true;
}
