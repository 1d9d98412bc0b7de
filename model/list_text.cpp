// Composing the summary header and the entry lines of the list view.
#include "model/list_text.h"

#include "model/entry_table.h"
#include "model/enum_tables.h"
#include "model/mode_s.h"

#include <cstdarg>
#include <cstdio>

void AddPiece(PieceList* list, int column, int row, const char* format, ...) {
    // The count rises as the slot is taken, with no check against the array's size, so the caller
    // must provide room for every piece it may add. Text longer than ListTextSize - 1 characters
    // is cut by vsnprintf.
    ListPiece* piece = &list->piece[list->count++];
    piece->column = column;
    piece->row = row;
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece->text, sizeof piece->text, format, args);
    va_end(args);
}

bool AddBitListPiece(PieceList* list, int column, int row, const char* label,
                     const uint8_t bits[BitListSize]) {
    // The text is composed in the next free slot before that slot is counted. When every bit is 0
    // the count stays put, and the next piece added reuses the slot.
    ListPiece* piece = &list->piece[list->count];
    if (!ComposeBitList(piece->text, label, bits))
        return false;
    piece->column = column;
    piece->row = row;
    list->count++;
    return true;
}

int ComposeSummaryHeader(int chassisNeeded, ListPiece pieces[MaxHeaderPieces]) {
    PieceList p = {pieces, 0};
    AddPiece(&p, SummaryColumn, 0, "Entries: %d", Korvane.EntryCount);
    if (Korvane.WorstOverlap <= OverlapSlotCount)
        AddPiece(&p, SummaryColumn, 1, "Overlap: %d at %d", Korvane.WorstOverlap,
                 Korvane.OverlapAt);
    else
        AddPiece(&p, SummaryColumn, 1, "Overlap: >%d at %d", OverlapSlotCount, Korvane.OverlapAt);
    AddPiece(&p, SummaryColumn, 2, "Chassis: %d", Korvane.ChassisAvailable);
    if (chassisNeeded > Korvane.ChassisAvailable)
        AddPiece(&p, SummaryColumn, 3, "%d Chassis Required", chassisNeeded);
    return p.count;
}

bool ComposeBitList(char text[ListTextSize], const char* label, const uint8_t bits[BitListSize]) {
    int length = 0;
    text[0] = '\0';
    for (int i = 0; i < BitListSize; i++) {
        if (bits[i] == 0)
            continue;
        // A length of 0 also means that nothing is written yet, so the label goes in front of the
        // first nonzero slot only. With the label "Dropped Bits: " and slots 0, 5, 0, 12 the text
        // becomes "Dropped Bits: 5 12".
        if (length == 0)
            length = std::snprintf(text, ListTextSize, "%s%d", label, bits[i]);
        else
            length += std::snprintf(text + length, ListTextSize - length, " %d", bits[i]);
    }
    return length > 0;
}

// A Mode S entry: name, preamble and data on the line; the dropped bits and,
// with a computed checksum, the inverted bits on the second line. True when
// there is a second line.
static bool ComposeModeS(PieceList* p, const char* name, const ModeSBlock& b) {
    AddPiece(p, TypeColumn, 0, "%s", name);
    AddPiece(p, SettingsColumn, 0, "Preamble: %X", static_cast<unsigned>(*b.preamble));
    // The precision stops the read at the end of the data field, even when it holds no NUL.
    AddPiece(p, ModeSDataColumn, 0, "%.*s%s", b.dataSize, b.data,
             *b.calcChecksum ? " Calc Cksum" : "");
    // The null test must come first, since ComposeBitList reads the slots unconditionally.
    bool second =
        b.droppedBits && AddBitListPiece(p, DroppedBitsColumn, 1, "Dropped Bits: ", b.droppedBits);
    // Inverted bits are listed only with a computed checksum because ModeSDigitsSent applies them
    // only then. This step can set second but not clear it, so a dropped bits line still counts.
    if (*b.calcChecksum &&
        AddBitListPiece(p, InvertedBitsColumn, 1, "Invert Bits: ", b.invertedBits))
        second = true;
    return second;
}

// A Mode S entry with both bit lists makes the most pieces: three common ones, three from its
// first line and two lists, which exactly fills MaxEntryPieces. Another piece needs a larger
// limit.
int ComposeEntryLines(const Entry* e, int record, ListPiece pieces[MaxEntryPieces], int* rows) {
    PieceList p = {pieces, 0};
    bool second = false;
    AddPiece(&p, RecordColumn, 0, "%d", record);
    AddPiece(&p, StartColumn, 0, "%2.3f us", e->startTime);
    AddPiece(&p, AmplitudeColumn, 0, "%5.1f dBm", e->amplitude.value);
    ModeSBlock block;
    switch (e->type) {
    case ModeS56:
    case ModeS112:
        ModeSBlockOf(e, &block);
        second = ComposeModeS(&p, TypeFacts(e->type).listLabel, block);
        break;
    case Atcrbs:
        AddPiece(&p, TypeColumn, 0, "%s", TypeFacts(Atcrbs).listLabel);
        // Octal shows three bits of the code per digit: 83 appears as 0123 and 4095 as 7777.
        AddPiece(&p, SettingsColumn, 0, "%04o", static_cast<unsigned>(e->atcrbsCode));
        break;
    case Pulse:
        AddPiece(&p, TypeColumn, 0, "%s", TypeFacts(Pulse).listLabel);
        AddPiece(&p, SettingsColumn, 0, "Width: %2.3f us", e->width.value);
        break;
    default:
        break;
    }
    *rows = second ? 2 : 1;
    return p.count;
}
