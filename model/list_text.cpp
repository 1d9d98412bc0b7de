// Composing the summary header and the entry lines of the list view.
#include "model/list_text.h"

#include "model/entry_table.h"

#include <cstdio>

constexpr int OverlapSlots = 12; // the analysis tells overlaps up to this exactly

static ListPiece* Piece(ListPiece* pieces, int* n, int x, int row) {
    ListPiece* p = &pieces[(*n)++];
    p->x = x;
    p->row = row;
    p->text[0] = '\0';
    return p;
}

int ComposeSummaryHeader(int chassisNeeded, ListPiece pieces[MaxHeaderPieces]) {
    int n = 0;
    std::snprintf(Piece(pieces, &n, 750, 0)->text, ListTextSize, "Entries: %d", EntryCount);
    char* overlap = Piece(pieces, &n, 750, 1)->text;
    if (WorstOverlap <= OverlapSlots)
        std::snprintf(overlap, ListTextSize, "Overlap: %d at %d", WorstOverlap, OverlapAt);
    else
        std::snprintf(overlap, ListTextSize, "Overlap: >%d at %d", OverlapSlots, OverlapAt);
    std::snprintf(Piece(pieces, &n, 750, 2)->text, ListTextSize, "Chassis: %d", ChassisAvailable);
    if (chassisNeeded > ChassisAvailable)
        std::snprintf(Piece(pieces, &n, 750, 3)->text, ListTextSize, "%d Chassis Required",
                      chassisNeeded);
    return n;
}

bool ComposeBitList(char text[ListTextSize], const char* label, const uint8_t bits[8]) {
    int length = 0;
    text[0] = '\0';
    for (int i = 0; i < 8; i++) {
        if (bits[i] == 0)
            continue;
        if (length == 0)
            length = std::snprintf(text, ListTextSize, "%s%d", label, bits[i]);
        else
            length += std::snprintf(text + length, ListTextSize - length, " %d", bits[i]);
    }
    return length > 0;
}

// The preamble and data pieces that both Mode S types share.
static void ComposeModeS(ListPiece* pieces, int* n, const char* name, int preamble,
                         const char* data, int dataSize, int calcChecksum) {
    std::snprintf(Piece(pieces, n, 300, 0)->text, ListTextSize, "%s", name);
    std::snprintf(Piece(pieces, n, 400, 0)->text, ListTextSize, "Preamble: %X",
                  static_cast<unsigned>(preamble));
    std::snprintf(Piece(pieces, n, 500, 0)->text, ListTextSize, "%.*s%s", dataSize, data,
                  calcChecksum ? " Calc Cksum" : "");
}

// The inverted bits go on the second line, but only with a computed checksum.
static bool ComposeInvertedBits(ListPiece* pieces, int* n, const uint8_t bits[8],
                                int calcChecksum) {
    if (!calcChecksum)
        return false;
    ListPiece* p = Piece(pieces, n, 550, 1);
    if (ComposeBitList(p->text, "Invert Bits: ", bits))
        return true;
    (*n)--;
    return false;
}

int ComposeEntryLines(const Entry* e, int record, ListPiece pieces[MaxEntryPieces], int* rows) {
    int n = 0;
    bool second = false;
    std::snprintf(Piece(pieces, &n, 0, 0)->text, ListTextSize, "%d", record);
    std::snprintf(Piece(pieces, &n, 58, 0)->text, ListTextSize, "%2.3f us", e->startTime);
    std::snprintf(Piece(pieces, &n, 212, 0)->text, ListTextSize, "%5.1f dBm", e->amplitude.value);
    switch (e->type) {
    case ModeS56:
        ComposeModeS(pieces, &n, "Mode S56:", e->modeS56.preamble, e->modeS56.data,
                     sizeof e->modeS56.data, e->modeS56.calcChecksum);
        second = ComposeInvertedBits(pieces, &n, e->modeS56.invertedBits, e->modeS56.calcChecksum);
        break;
    case ModeS112: {
        ComposeModeS(pieces, &n, "Mode S112:", e->modeS112.preamble, e->modeS112.data,
                     sizeof e->modeS112.data, e->modeS112.calcChecksum);
        ListPiece* dropped = Piece(pieces, &n, 150, 1);
        second = ComposeBitList(dropped->text, "Dropped Bits: ", e->modeS112.droppedBits);
        if (!second)
            n--;
        second =
            ComposeInvertedBits(pieces, &n, e->modeS112.invertedBits, e->modeS112.calcChecksum) ||
            second;
        break;
    }
    case Atcrbs:
        std::snprintf(Piece(pieces, &n, 300, 0)->text, ListTextSize, "ATCRBS:");
        std::snprintf(Piece(pieces, &n, 400, 0)->text, ListTextSize, "%04o",
                      static_cast<unsigned>(e->atcrbsCode));
        break;
    case Pulse:
        std::snprintf(Piece(pieces, &n, 300, 0)->text, ListTextSize, "Pulse:");
        std::snprintf(Piece(pieces, &n, 400, 0)->text, ListTextSize, "Width: %2.3f us",
                      e->width.value);
        break;
    default:
        break;
    }
    *rows = second ? 2 : 1;
    return n;
}
