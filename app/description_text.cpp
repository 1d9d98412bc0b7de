// Composition of the edit target's description. Values are shown as they
// stand; a record's data is shown only up to the end of its field.
#include "app/description_text.h"

#include <cstdarg>
#include <cstdio>

namespace {

const char* const VariationNames[5] = {"Fixed ", "Random ", "Increment ", "Decrement ", "Fixed "};

struct Pieces {
    ListPiece* piece;
    int count;
};

__attribute__((format(printf, 4, 5))) void Add(Pieces* p, int x, int row, const char* format, ...) {
    ListPiece* piece = &p->piece[p->count++];
    piece->x = x;
    piece->row = row;
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece->text, sizeof piece->text, format, args);
    va_end(args);
}

void AddBitList(Pieces* p, int x, int row, const char* label, const uint8_t bits[8]) {
    ListPiece* piece = &p->piece[p->count];
    if (ComposeBitList(piece->text, label, bits)) {
        piece->x = x;
        piece->row = row;
        p->count++;
    }
}

// The formats of one varied value's text, by its mode; the mode's name goes
// in front. Without a delay format, Delay shows as fixed.
struct VariedFormats {
    int x, row;
    const char* random;    // with min and max
    const char* increment; // with value and step
    const char* decrement; // with value and step
    const char* delay;     // with value and step
    const char* fixed;     // with value
};

const VariedFormats SpacingFormats = {200,
                                      0,
                                      "%sSpacing %2.3f us Min, %2.3f us Max",
                                      "%sSpacing %2.3f us Min, %2.3f us Steps",
                                      "%sSpacing %2.3f us Max, %2.3f us Steps",
                                      "%sSpacing %2.3f us, %2.3f us Max Delay",
                                      "%sSpacing of %2.3f us"};
const VariedFormats AmplitudeFormats = {0,
                                        1,
                                        "Amplitude: %sMin: %5.1f dBm, Max: %5.1f dBm",
                                        "Amplitude: %sMin: %5.1f dBm, %5.1f dB Steps",
                                        "Amplitude: %sMax: %5.1f dBm, %5.1f dB Steps",
                                        nullptr,
                                        "Amplitude: %s%5.1f dBm"};
const VariedFormats WidthFormats = {100,
                                    2,
                                    "%sWidth Min: %2.3f us, Max: %2.3f us",
                                    "%sWidth Min: %2.3f us, %2.3f us Steps",
                                    "%sWidth Max: %2.3f us, %2.3f us Steps",
                                    nullptr,
                                    "%sWidth: %2.3f us"};

void AddVaried(Pieces* p, const VariedValue& v, const VariedFormats& f) {
    const char* name = VariationName(v.mode);
    const char* stepped = v.mode == Increment   ? f.increment
                          : v.mode == Decrement ? f.decrement
                          : v.mode == Delay     ? f.delay
                                                : nullptr;
    if (v.mode == Random)
        Add(p, f.x, f.row, f.random, name, v.min, v.max);
    else if (stepped != nullptr)
        Add(p, f.x, f.row, stepped, name, v.value, v.step);
    else
        Add(p, f.x, f.row, f.fixed, VariationName(Fixed), v.value);
}

// The settings both Mode S descriptions show.
struct ModeSView {
    const char* label;
    const char* data;
    int dataSize;
    const char* mask;
    int maskSize;
    int preamble, dataMode, randomPreamble, calcChecksum;
};

ModeSView ViewOf(const ModeS112Settings& s) {
    return {"Mode S112:", s.data,     sizeof s.data,    s.mask,        sizeof s.mask,
            s.preamble,   s.dataMode, s.randomPreamble, s.calcChecksum};
}

ModeSView ViewOf(const ModeS56Settings& s) {
    return {"Mode S56:", s.data,     sizeof s.data,    s.mask,        sizeof s.mask,
            s.preamble,  s.dataMode, s.randomPreamble, s.calcChecksum};
}

// Label, preamble, data and mask; returns the row of the bit line.
int AddModeS(Pieces* p, const ModeSView& v) {
    Add(p, 0, 2, "%s", v.label);
    if (v.randomPreamble != 0)
        Add(p, 100, 2, "Pre: Random ");
    else
        Add(p, 100, 2, "Pre: %X", static_cast<unsigned>(v.preamble));
    Add(p, 225, 2, "%.*s%s", v.dataSize, v.data, v.calcChecksum != 0 ? "   Calc Checksum" : "");
    if (v.dataMode == 0)
        return 3;
    Add(p, 63, 3, "%s%s%.*s", VariationName(v.dataMode), "Data Mask: ", v.maskSize, v.mask);
    return 4;
}

void AddType(Pieces* p, const Entry* e) {
    switch (e->type) {
    case ModeS56: {
        int bitRow = AddModeS(p, ViewOf(e->modeS56));
        AddBitList(p, 100, bitRow, "Invert Bits: ", e->modeS56.invertedBits);
        break;
    }
    case ModeS112: {
        int bitRow = AddModeS(p, ViewOf(e->modeS112));
        AddBitList(p, 100, bitRow, "Dropped Bits: ", e->modeS112.droppedBits);
        if (e->modeS112.calcChecksum != 0)
            AddBitList(p, 500, bitRow, "Invert Bits: ", e->modeS112.invertedBits);
        break;
    }
    case Atcrbs:
        Add(p, 0, 2, "ATCRBS:");
        Add(p, 225, 2, "%04o", static_cast<unsigned>(e->atcrbsCode));
        if (e->atcrbsMode != 0)
            Add(p, 63, 3, "%s%s%04o", VariationName(e->atcrbsMode),
                "Data Mask: ", static_cast<unsigned>(e->atcrbsMask));
        break;
    case Pulse:
        Add(p, 0, 2, "Pulse:");
        AddVaried(p, e->width, WidthFormats);
        break;
    default:
        Add(p, 0, 2, "None");
    }
}

} // namespace

// A mode outside the known ones (possible in a record read from a file)
// shows as fixed rather than reading beyond the names.
const char* VariationName(int mode) {
    return mode >= Fixed && mode <= Delay ? VariationNames[mode] : VariationNames[Fixed];
}

int ComposeDescription(const Entry* e, ListPiece pieces[MaxDescriptionPieces]) {
    Pieces p = {pieces, 0};
    Add(&p, 0, 0, "Start at %2.3f us", e->startTime);
    AddVaried(&p, e->spacing, SpacingFormats);
    AddVaried(&p, e->amplitude, AmplitudeFormats);
    AddType(&p, e);
    return p.count;
}
