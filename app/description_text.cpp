// Composition of the edit target's description. Values are shown as they
// stand; a record's data is shown only up to the end of its field.
#include "app/description_text.h"

#include "app/list_columns.h"
#include "model/enum_tables.h"
#include "model/mode_s.h"

namespace {

// The formats of one varied value's text, by its mode; the mode's name goes
// in front. Without a delay format, Delay shows as fixed.
struct VariedFormats {
    int column, row;       // DescriptionColumnId
    const char* random;    // with min and max
    const char* increment; // with value and step
    const char* decrement; // with value and step
    const char* delay;     // with value and step
    const char* fixed;     // with value
};

const VariedFormats SpacingFormats = {DescriptionSpacing,
                                      0,
                                      "%s Spacing %2.3f us Min, %2.3f us Max",
                                      "%s Spacing %2.3f us Min, %2.3f us Steps",
                                      "%s Spacing %2.3f us Max, %2.3f us Steps",
                                      "%s Spacing %2.3f us, %2.3f us Max Delay",
                                      "%s Spacing of %2.3f us"};
const VariedFormats AmplitudeFormats = {DescriptionLeft,
                                        1,
                                        "Amplitude: %s Min: %5.1f dBm, Max: %5.1f dBm",
                                        "Amplitude: %s Min: %5.1f dBm, %5.1f dB Steps",
                                        "Amplitude: %s Max: %5.1f dBm, %5.1f dB Steps",
                                        nullptr,
                                        "Amplitude: %s %5.1f dBm"};
const VariedFormats WidthFormats = {DescriptionSecond,
                                    2,
                                    "%s Width Min: %2.3f us, Max: %2.3f us",
                                    "%s Width Min: %2.3f us, %2.3f us Steps",
                                    "%s Width Max: %2.3f us, %2.3f us Steps",
                                    nullptr,
                                    "%s Width: %2.3f us"};

void AddVaried(PieceList* p, const VariedValue& v, const VariedFormats& f) {
    const char* name = VariationName(v.mode);
    const char* stepped = v.mode == Increment   ? f.increment
                          : v.mode == Decrement ? f.decrement
                          : v.mode == Delay     ? f.delay
                                                : nullptr;
    if (v.mode == Random)
        AddPiece(p, f.column, f.row, f.random, name, v.min, v.max);
    else if (stepped != nullptr)
        AddPiece(p, f.column, f.row, stepped, name, v.value, v.step);
    else
        AddPiece(p, f.column, f.row, f.fixed, VariationName(Fixed), v.value);
}

// Label, preamble, data and mask; returns the row of the bit line.
int AddModeS(PieceList* p, const char* label, const ModeSBlock& b) {
    AddPiece(p, DescriptionLeft, 2, "%s", label);
    if (*b.randomPreamble != 0)
        AddPiece(p, DescriptionSecond, 2, "Pre: Random ");
    else
        AddPiece(p, DescriptionSecond, 2, "Pre: %X", static_cast<unsigned>(*b.preamble));
    AddPiece(p, DescriptionData, 2, "%.*s%s", b.dataSize, b.data,
             *b.calcChecksum != 0 ? "   Calc Checksum" : "");
    if (*b.dataMode == 0)
        return 3;
    AddPiece(p, DescriptionMask, 3, "%s Data Mask: %.*s", VariationName(*b.dataMode), b.maskSize,
             b.mask);
    return 4;
}

void AddType(PieceList* p, const Entry* e) {
    switch (e->type) {
    case ModeS56:
    case ModeS112: {
        ModeSBlock b;
        ModeSBlockOf(e, &b);
        int bitRow = AddModeS(p, TypeFacts(e->type).listLabel, b);
        // Mode S 56 has no dropped bits: its inverted bits take their place.
        if (b.droppedBits == nullptr) {
            AddBitListPiece(p, DescriptionSecond, bitRow, "Invert Bits: ", b.invertedBits);
            break;
        }
        AddBitListPiece(p, DescriptionSecond, bitRow, "Dropped Bits: ", b.droppedBits);
        if (*b.calcChecksum != 0)
            AddBitListPiece(p, DescriptionRight, bitRow, "Invert Bits: ", b.invertedBits);
        break;
    }
    case Atcrbs:
        AddPiece(p, DescriptionLeft, 2, "%s", TypeFacts(Atcrbs).listLabel);
        AddPiece(p, DescriptionData, 2, "%04o", static_cast<unsigned>(e->atcrbsCode));
        if (e->atcrbsMode != 0)
            AddPiece(p, DescriptionMask, 3, "%s Data Mask: %04o", VariationName(e->atcrbsMode),
                     static_cast<unsigned>(e->atcrbsMask));
        break;
    case Pulse:
        AddPiece(p, DescriptionLeft, 2, "%s", TypeFacts(Pulse).listLabel);
        AddVaried(p, e->width, WidthFormats);
        break;
    default:
        AddPiece(p, DescriptionLeft, 2, "None");
    }
}

} // namespace

// A mode outside the known ones (possible in a record read from a file)
// shows as fixed rather than reading beyond the names.
const char* VariationName(int mode) {
    return ModeFacts(mode).shownAs;
}

int ComposeDescription(const Entry* e, ListPiece pieces[MaxDescriptionPieces]) {
    PieceList p = {pieces, 0};
    AddPiece(&p, DescriptionLeft, 0, "Start at %2.3f us", e->startTime);
    AddVaried(&p, e->spacing, SpacingFormats);
    AddVaried(&p, e->amplitude, AmplitudeFormats);
    AddType(&p, e);
    return p.count;
}
