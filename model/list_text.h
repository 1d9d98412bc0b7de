// The texts of the summary header and of the entry lines as the list view
// draws them, composed piece by piece into caller's buffers so that every
// front end shows the same words.
#pragma once

#include "model/entry.h"

constexpr int ListTextSize = 1000; // each piece is composed in a buffer of this size

// One piece of text and where the list view puts it: x in pixels, row 0 for
// the line itself and 1 for an entry's second line (or the header's lines 0..3).
struct ListPiece {
    int x;
    int row;
    char text[ListTextSize];
};

constexpr int MaxHeaderPieces = 4;
constexpr int MaxEntryPieces = 8;

// The summary header from EntryCount, WorstOverlap, OverlapAt and
// ChassisAvailable; the last line only when chassisNeeded exceeds the
// chassis available. Returns the number of pieces.
int ComposeSummaryHeader(int chassisNeeded, ListPiece pieces[MaxHeaderPieces]);

// The line, and the second line where there is one, of the entry with the
// 1-based record number. Returns the number of pieces; *rows is 1 or 2.
int ComposeEntryLines(const Entry* e, int record, ListPiece pieces[MaxEntryPieces], int* rows);

// "<label>%d" with the first nonzero slot and " %d" for each further one;
// false (and an empty text) when every slot is 0.
bool ComposeBitList(char text[ListTextSize], const char* label, const uint8_t bits[8]);
