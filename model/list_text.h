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

// The columns of the list view in client pixels, drawn here and hit-tested
// by the click handling. A column's end is where its hot spot stops.
struct ListColumn {
    int x, end;
};
constexpr int RecordColumnX = 0;
constexpr ListColumn StartColumn = {58, 187};      // start time: opens the spacing
constexpr ListColumn AmplitudeColumn = {212, 275}; // opens the amplitude
constexpr ListColumn TypeColumn = {300, 375};      // type name: opens the Type menu
constexpr int SettingsColumnX = 400; // preamble, code or width; from here the type's dialog
constexpr int ModeSDataColumnX = 500;
constexpr int DroppedBitsX = 150;   // second line; from here the type's dialog
constexpr int InvertedBitsX = 550;  // second line
constexpr int SummaryColumnX = 750; // the summary header, right of the description

// Pieces being composed into a caller's array; each addition fills the next.
struct PieceList {
    ListPiece* piece;
    int count;
};

// Adds a piece with the printf-formatted text.
__attribute__((format(printf, 4, 5))) void AddPiece(PieceList* list, int x, int row,
                                                    const char* format, ...);
// Adds the bit list of ComposeBitList as a piece unless every slot is 0;
// true when added.
bool AddBitListPiece(PieceList* list, int x, int row, const char* label, const uint8_t bits[8]);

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
