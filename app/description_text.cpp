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

void Add(Pieces* p, int x, int row, const char* format, ...) {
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

void AddSpacing(Pieces* p, const VariedValue& v) {
    const char* name = VariationName(v.mode);
    switch (v.mode) {
    case Random:
        Add(p, 200, 0, "%sSpacing %2.3f us Min, %2.3f us Max", name, v.min, v.max);
        break;
    case Increment:
        Add(p, 200, 0, "%sSpacing %2.3f us Min, %2.3f us Steps", name, v.value, v.step);
        break;
    case Decrement:
        Add(p, 200, 0, "%sSpacing %2.3f us Max, %2.3f us Steps", name, v.value, v.step);
        break;
    case Delay:
        Add(p, 200, 0, "%sSpacing %2.3f us, %2.3f us Max Delay", name, v.value, v.step);
        break;
    default:
        Add(p, 200, 0, "%sSpacing of %2.3f us", VariationName(Fixed), v.value);
    }
}

void AddAmplitude(Pieces* p, const VariedValue& v) {
    const char* name = VariationName(v.mode);
    switch (v.mode) {
    case Random:
        Add(p, 0, 1, "Amplitude: %sMin: %5.1f dBm, Max: %5.1f dBm", name, v.min, v.max);
        break;
    case Increment:
        Add(p, 0, 1, "Amplitude: %sMin: %5.1f dBm, %5.1f dB Steps", name, v.value, v.step);
        break;
    case Decrement:
        Add(p, 0, 1, "Amplitude: %sMax: %5.1f dBm, %5.1f dB Steps", name, v.value, v.step);
        break;
    default:
        Add(p, 0, 1, "Amplitude: %s%5.1f dBm", VariationName(Fixed), v.value);
    }
}

void AddWidth(Pieces* p, const VariedValue& v) {
    const char* name = VariationName(v.mode);
    switch (v.mode) {
    case Random:
        Add(p, 100, 2, "%sWidth Min: %2.3f us, Max: %2.3f us", name, v.min, v.max);
        break;
    case Increment:
        Add(p, 100, 2, "%sWidth Min: %2.3f us, %2.3f us Steps", name, v.value, v.step);
        break;
    case Decrement:
        Add(p, 100, 2, "%sWidth Max: %2.3f us, %2.3f us Steps", name, v.value, v.step);
        break;
    default:
        Add(p, 100, 2, "%sWidth: %2.3f us", VariationName(Fixed), v.value);
    }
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
        AddWidth(p, e->width);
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
    AddSpacing(&p, e->spacing);
    AddAmplitude(&p, e->amplitude);
    AddType(&p, e);
    return p.count;
}
