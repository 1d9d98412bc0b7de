// Composition of the list view's texts. Values are shown as they stand;
// strings read from a file are bounded by their fields, so a record whose
// data lacks its terminating NUL still shows only its own field.
#include "app/entry_text.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Indexed by variation mode, so the order has to follow the mode values from Fixed to Delay. Each
// name carries its own trailing blank, which is why the formats put the next word straight after
// %s. Delay reads as "Fixed ", so only the ending "us Max Delay" tells such a spacing apart.
const char* const VariationNames[5] = {"Fixed ", "Random ", "Increment ", "Decrement ", "Fixed "};

// Takes the next free run without testing count against MaxTextRuns, so a composer must stay
// within ten. The fullest case, a Mode S112 description with a mask and both bit lists, uses nine:
// start, spacing, amplitude, label, preamble, data, mask and the two lists.
TextRun* AddRun(TextRuns* runs, int x, int line) {
    TextRun* r = &runs->run[runs->count++];
    r->x = x;
    r->line = line;
    r->text[0] = '\0';
    return r;
}

// Text beyond LineTextSize - 1 characters is cut, and the run still ends in a NUL.
void AddText(TextRuns* runs, int x, int line, const char* format, ...) {
    TextRun* r = AddRun(runs, x, line);
    va_list args;
    va_start(args, format);
    std::vsnprintf(r->text, sizeof r->text, format, args);
    va_end(args);
}

// "Label %d" for the first nonzero bit slot and " %d" for each further one;
// false (nothing added) when every slot is empty.
bool AddBitList(TextRuns* runs, int x, int line, const char* label, const uint8_t bits[8]) {
    int n = 0; // always well below the buffer: at most eight short numbers
    TextRun* r = nullptr;
    for (int i = 0; i < 8; i++) {
        if (bits[i] == 0)
            continue;
        // The run is taken only at the first nonzero slot, so an empty list leaves no blank run
        // behind and r also serves as the result.
        if (r == nullptr)
            r = AddRun(runs, x, line);
        // n is 0 only before the first number; afterwards it is the offset where the next one is
        // appended. Slots 0, 5, 0, 12 with the label "Invert Bits: " give "Invert Bits: 5" with n
        // = 14, then "Invert Bits: 5 12" with n = 17.
        if (n == 0)
            n = std::snprintf(r->text, sizeof r->text, "%s%d", label, bits[i]);
        else
            n += std::snprintf(r->text + n, sizeof r->text - n, " %d", bits[i]);
    }
    return r != nullptr;
}

// The stepped modes show value as the end the steps start from: the minimum for Increment, the
// maximum for Decrement. Only Random reads min and max.
void AddSpacing(TextRuns* runs, const VariedValue& v) {
    const char* p = VariationName(v.mode);
    switch (v.mode) {
    case Random:
        AddText(runs, 200, 0, "%sSpacing %2.3f us Min, %2.3f us Max", p, v.min, v.max);
        break;
    case Increment:
        AddText(runs, 200, 0, "%sSpacing %2.3f us Min, %2.3f us Steps", p, v.value, v.step);
        break;
    case Decrement:
        AddText(runs, 200, 0, "%sSpacing %2.3f us Max, %2.3f us Steps", p, v.value, v.step);
        break;
    case Delay:
        AddText(runs, 200, 0, "%sSpacing %2.3f us, %2.3f us Max Delay", p, v.value, v.step);
        break;
    default:
        AddText(runs, 200, 0, "%sSpacing of %2.3f us", VariationName(Fixed), v.value);
    }
}

// There is no case for Delay, so it takes the default and shows just the value. The %5.1f pads
// short numbers on the left: -50 gives "-50.0" and 0 gives "  0.0".
void AddAmplitude(TextRuns* runs, const VariedValue& v) {
    const char* p = VariationName(v.mode);
    switch (v.mode) {
    case Random:
        AddText(runs, 0, 1, "Amplitude: %sMin: %5.1f dBm, Max: %5.1f dBm", p, v.min, v.max);
        break;
    case Increment:
        AddText(runs, 0, 1, "Amplitude: %sMin: %5.1f dBm, %5.1f dB Steps", p, v.value, v.step);
        break;
    case Decrement:
        AddText(runs, 0, 1, "Amplitude: %sMax: %5.1f dBm, %5.1f dB Steps", p, v.value, v.step);
        break;
    default:
        AddText(runs, 0, 1, "Amplitude: %s%5.1f dBm", VariationName(Fixed), v.value);
    }
}

void AddWidth(TextRuns* runs, const VariedValue& v) {
    const char* p = VariationName(v.mode);
    switch (v.mode) {
    case Random:
        AddText(runs, 100, 2, "%sWidth Min: %2.3f us, Max: %2.3f us", p, v.min, v.max);
        break;
    case Increment:
        AddText(runs, 100, 2, "%sWidth Min: %2.3f us, %2.3f us Steps", p, v.value, v.step);
        break;
    case Decrement:
        AddText(runs, 100, 2, "%sWidth Max: %2.3f us, %2.3f us Steps", p, v.value, v.step);
        break;
    default:
        AddText(runs, 100, 2, "%sWidth: %2.3f us", VariationName(Fixed), v.value);
    }
}

// The fields the two Mode S descriptions share.
struct ModeSView {
    const char* label;
    // Points into the entry's own field, as mask does, so a view must not outlive its entry. The
    // text may lack a NUL and has to be printed together with its size.
    const char* data;
    int dataSize;
    const char* mask;
    int maskSize;
    int preamble, dataMode, randomPreamble, calcChecksum;
};

// The initialisers follow the member order of ModeSView, so reordering its fields means reordering
// both overloads. The sizes come from sizeof on the settings' arrays, hence the reference to the
// settings.
ModeSView ViewOf(const ModeS112Settings& s) {
    return {"Mode S112:", s.data,     sizeof s.data,    s.mask,        sizeof s.mask,
            s.preamble,   s.dataMode, s.randomPreamble, s.calcChecksum};
}

ModeSView ViewOf(const ModeS56Settings& s) {
    return {"Mode S56:", s.data,     sizeof s.data,    s.mask,        sizeof s.mask,
            s.preamble,  s.dataMode, s.randomPreamble, s.calcChecksum};
}

// Label, preamble, data and mask lines; returns the text line of the bit line.
int AddModeSDescription(TextRuns* runs, const ModeSView& v) {
    AddText(runs, 0, 2, "%s", v.label);
    if (v.randomPreamble != 0)
        AddText(runs, 100, 2, "Pre: Random ");
    else
        AddText(runs, 100, 2, "Pre: %X", static_cast<unsigned>(v.preamble));
    AddText(runs, 225, 2, "%.*s%s", v.dataSize, v.data,
            v.calcChecksum != 0 ? "   Calc Checksum" : "");
    if (v.dataMode == 0)
        return 3;
    AddText(runs, 63, 3, "%s%s%.*s", VariationName(v.dataMode), "Data Mask: ", v.maskSize, v.mask);
    return 4;
}

void AddTypeDescription(TextRuns* runs, const Entry* e) {
    switch (e->type) {
    case ModeS56: {
        int bitLine = AddModeSDescription(runs, ViewOf(e->modeS56));
        AddBitList(runs, 100, bitLine, "Invert Bits: ", e->modeS56.invertedBits);
        break;
    }
    case ModeS112: {
        int bitLine = AddModeSDescription(runs, ViewOf(e->modeS112));
        AddBitList(runs, 100, bitLine, "Dropped Bits: ", e->modeS112.droppedBits);
        // The second list shares the text line of the first, further right, and shows only while
        // the checksum is calculated. The Mode S56 case above shows its inverted bits regardless
        // of that flag.
        if (e->modeS112.calcChecksum != 0)
            AddBitList(runs, 500, bitLine, "Invert Bits: ", e->modeS112.invertedBits);
        break;
    }
    case Atcrbs:
        AddText(runs, 0, 2, "ATCRBS:");
        // The code is printed as four octal digits with leading zeros: a stored 640 shows as 1200.
        AddText(runs, 225, 2, "%04o", static_cast<unsigned>(e->atcrbsCode));
        if (e->atcrbsMode != 0)
            AddText(runs, 63, 3, "%s%s%04o", VariationName(e->atcrbsMode),
                    "Data Mask: ", static_cast<unsigned>(e->atcrbsMask));
        break;
    case Pulse:
        AddText(runs, 0, 2, "Pulse:");
        AddWidth(runs, e->width);
        break;
    default:
        AddText(runs, 0, 2, "None");
    }
}

// The label, preamble and data of a Mode S entry line.
void AddModeSLine(TextRuns* runs, const ModeSView& v) {
    AddText(runs, 300, 0, "%s", v.label);
    AddText(runs, 400, 0, "Preamble: %X", static_cast<unsigned>(v.preamble));
    AddText(runs, 500, 0, "%.*s%s", v.dataSize, v.data, v.calcChecksum != 0 ? " Calc Cksum" : "");
}

} // namespace

// A mode outside the known ones (possible in a record read from a file)
// shows as fixed rather than reading beyond the names.
const char* VariationName(int mode) {
    // Both ends are tested because mode is signed: -1 would index before the table just as a value
    // above Delay would index past it.
    return mode >= Fixed && mode <= Delay ? VariationNames[mode] : VariationNames[Fixed];
}

void ComposeDescription(const Entry* e, TextRuns* runs) {
    // Resetting count is all it takes to reuse the runs, since AddRun clears each text as it hands
    // it out.
    runs->count = 0;
    AddText(runs, 0, 0, "Start at %2.3f us", e->startTime);
    AddSpacing(runs, e->spacing);
    AddAmplitude(runs, e->amplitude);
    AddTypeDescription(runs, e);
}

int ComposeEntryLines(const Entry* e, int record, TextRuns* runs) {
    runs->count = 0;
    AddText(runs, 0, 0, "%d", record);
    AddText(runs, 58, 0, "%2.3f us", e->startTime);
    // The entry line shows the plain value whatever the variation mode; the range or step appears
    // only in the description.
    AddText(runs, 212, 0, "%5.1f dBm", e->amplitude.value);
    int lines = 1;
    switch (e->type) {
    case ModeS56:
        AddModeSLine(runs, ViewOf(e->modeS56));
        // The flag has to be tested first, because AddBitList adds its run as a side effect of
        // being asked.
        if (e->modeS56.calcChecksum != 0 &&
            AddBitList(runs, 550, 1, "Invert Bits: ", e->modeS56.invertedBits))
            lines = 2;
        break;
    case ModeS112:
        AddModeSLine(runs, ViewOf(e->modeS112));
        if (AddBitList(runs, 150, 1, "Dropped Bits: ", e->modeS112.droppedBits))
            lines = 2;
        if (e->modeS112.calcChecksum != 0 &&
            AddBitList(runs, 550, 1, "Invert Bits: ", e->modeS112.invertedBits))
            lines = 2;
        break;
    case Atcrbs:
        AddText(runs, 300, 0, "ATCRBS:");
        AddText(runs, 400, 0, "%04o", static_cast<unsigned>(e->atcrbsCode));
        break;
    case Pulse:
        AddText(runs, 300, 0, "Pulse:");
        AddText(runs, 400, 0, "Width: %2.3f us", e->width.value);
        break;
    default:
        break;
    }
    return lines;
}
