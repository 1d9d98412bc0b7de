// The shared field routines on the dialog controls; the rules themselves
// live in field_rules.
#include "dialogs/field_routines.h"

#include "dialogs/field_rules.h"
#include "model/enum_tables.h"
#include "model/hex_string.h"
#include "model/mode_s.h"
#include "model/number_text.h"
#include "platform/platform.h"
#include "resources/resource_ids.h"

#include <cstdio>

// Moves values between the edit controls and the caller's working copy. The Set routines first
// bring the caller's value into canonical form, in place, and then show it; the Get and Read
// routines copy text into a local buffer and leave its parsing to the field rules and the Scan
// functions. No state is kept here, so the dialogs decide when a field is read or rewritten.
static const int FilterTextSize = 200; // the filters look at up to 199 characters

static void FilterField(Window* dialog, int id, FieldFilterKind kind, bool negativesAllowed) {
    char text[FilterTextSize];
    GetDlgItemText(dialog, id, text, FilterTextSize);
    // The Backspace changes the text again, but under the dialog frame that notification arrives
    // while busy is set and is dropped, so the filter does not recurse.
    if (FirstRejectedChar(kind, text, negativesAllowed) >= 0)
        SendDlgItemMessage(dialog, id, WM_CHAR, VK_BACK, 0);
}

void FilterDecimalField(Window* dialog, int id, int negativesAllowed) {
    FilterField(dialog, id, DecimalChars, negativesAllowed != 0);
}
void FilterOctalField(Window* dialog, int id) {
    FilterField(dialog, id, OctalChars, false);
}
void FilterDigitsField(Window* dialog, int id) {
    FilterField(dialog, id, DigitChars, false);
}
void FilterHexField(Window* dialog, int id) {
    FilterField(dialog, id, HexChars, false);
}

void SetPreambleField(Window* dialog, int id, int32_t* preamble) {
    *preamble = ClampPreamble(*preamble);
    ShowIntField(dialog, id, "%X", *preamble);
}

void GetPreambleField(Window* dialog, int id, int32_t* preamble) {
    char text[4];
    GetDlgItemText(dialog, id, text, sizeof text);
    // The result is ignored on purpose: an empty field or a non-hex character keeps the old
    // preamble.
    ReadPreamble(text, preamble);
}

namespace {
struct CodeModeKindInfo {
    int maskField;
    int digits; // hex digits of the mask; 0 for the octal ATCRBS mask
};
} // namespace

// Indexed by CodeModeKind, so the rows must stay in the order of that enum.
static const CodeModeKindInfo CodeModeKinds[] = {
    {ModeS112Controls.mask, ModeS112Digits}, // CodeModeS112
    {ModeS56Controls.mask, ModeS56Digits},   // CodeModeS56
    {AtcrbsMaskEdit, 0},                     // CodeAtcrbs
};

void SetCodeModeButton(Window* dialog, int buttonId, CodeModeKind kind, CodeModeFields fields) {
    const CodeModeKindInfo& info = CodeModeKinds[kind];
    // The mode must be in range before it picks a name from ModeFacts below.
    HoldCodeMode(fields.mode);
    char mask[32];
    // Only the mask pointer that belongs to the kind is followed; the Mode S dialogs pass a null
    // codeMask.
    if (info.digits > 0) {
        NormalizeHexString(fields.hexMask, info.digits);
        std::snprintf(mask, sizeof mask, "%s", fields.hexMask);
    } else {
        *fields.codeMask = ReduceCode(*fields.codeMask);
        // Padded to four octal digits: a code of 10 shows as "0012".
        std::snprintf(mask, sizeof mask, "%04o", static_cast<unsigned>(*fields.codeMask));
    }
    char label[32];
    std::snprintf(label, sizeof label, "%s Code", ModeFacts(*fields.mode).name);
    SetDlgItemText(dialog, buttonId, label);
    if (*fields.mode != 0)
        SetDlgItemText(dialog, info.maskField, mask);
}

void SetBitListFields(Window* dialog, uint8_t list[BitListSize], const int ids[BitListSize],
                      int highest) {
    // Sorting comes before the loop so that list and fields agree: 9, 0, 3, 3 becomes 3, 9 and
    // zeros, and the zeros show as blanks.
    NormalizeBitList(list, highest);
    for (int i = 0; i < BitListSize; i++) {
        char text[4];
        FormatBitNumber(list[i], text);
        SetDlgItemText(dialog, ids[i], text);
    }
}

void GetBitListFields(Window* dialog, uint8_t list[BitListSize], const int ids[BitListSize],
                      int highest) {
    for (int i = 0; i < BitListSize; i++) {
        // Wider than the three digits of a bit number, so that an overlong entry is refused and
        // not cut to a valid one: in four bytes "1120" would read as 112.
        char text[8];
        GetDlgItemText(dialog, ids[i], text, sizeof text);
        // Order and repeats stay as typed until the next SetBitListFields.
        list[i] = ReadBitNumber(text, highest);
    }
}

static const int ReadTextSize = 32; // longer than any read the dialogs make

// The first maxChars characters of the field.
static void ReadFieldText(Window* dialog, int id, int maxChars, char text[ReadTextSize]) {
    // One more than maxChars for the terminator, capped at the buffer: 19 characters ask for 20
    // bytes, 31 or more for 32.
    int max = maxChars + 1 < ReadTextSize ? maxChars + 1 : ReadTextSize;
    GetDlgItemText(dialog, id, text, max);
}

bool ReadRealField(Window* dialog, int id, int maxChars, double* value) {
    char text[ReadTextSize];
    ReadFieldText(dialog, id, maxChars, text);
    return ScanReal(text, value);
}

bool ReadOctalField(Window* dialog, int id, int maxChars, int32_t* value) {
    char text[ReadTextSize];
    ReadFieldText(dialog, id, maxChars, text);
    return ScanOctal(text, value);
}

bool ReadDecimalField(Window* dialog, int id, int maxChars, int32_t* value) {
    char text[ReadTextSize];
    ReadFieldText(dialog, id, maxChars, text);
    return ScanDecimal(text, value);
}

void ShowRealField(Window* dialog, int id, const char* format, double value) {
    char text[64];
    // A huge double can print to hundreds of digits; snprintf cuts the text to 63 characters.
    std::snprintf(text, sizeof text, format, value);
    SetDlgItemText(dialog, id, text);
}

void ShowIntField(Window* dialog, int id, const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    SetDlgItemText(dialog, id, text);
}
