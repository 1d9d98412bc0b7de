// The texts of the summary header and of the entry lines as the list view
// draws them, composed piece by piece into caller's buffers so that every
// front end shows the same words. Each piece names its column; where a
// column lies on the screen is the front end's (the GUI's pixels are in
// app/list_columns.h).
#pragma once

#include "model/entry.h"

constexpr int ListTextSize = 1000; // each piece is composed in a buffer of this size

// The columns of the list's texts, left to right on the first line (the bit
// lists on the second line); a front end places each.
enum ListColumnId {
    RecordColumn,       // record number
    StartColumn,        // start time
    AmplitudeColumn,    // amplitude
    TypeColumn,         // type name
    SettingsColumn,     // preamble, code or width
    ModeSDataColumn,    // Mode S data
    DroppedBitsColumn,  // second line: the dropped bits
    InvertedBitsColumn, // second line: the inverted bits
    SummaryColumn,      // the summary header
    ListColumnCount
};

// One piece of text and where it goes: its column number (a ListColumnId
// for the list's texts; a front end's own texts may number columns of their
// own), row 0 for the line itself and 1 for an entry's second line (or the
// header's lines 0..3).
struct ListPiece {
    int column;
    int row;
    char text[ListTextSize];
};

constexpr int MaxHeaderPieces = 4;
constexpr int MaxEntryPieces = 8;

// Pieces being composed into a caller's array; each addition fills the next.
struct PieceList {
    ListPiece* piece;
    int count;
};

// Adds a piece with the printf-formatted text.
__attribute__((format(printf, 4, 5))) void AddPiece(PieceList* list, int column, int row,
                                                    const char* format, ...);
// Adds the bit list of ComposeBitList as a piece unless every slot is 0;
// true when added.
bool AddBitListPiece(PieceList* list, int column, int row, const char* label,
                     const uint8_t bits[BitListSize]);

// The summary header from EntryCount, WorstOverlap, OverlapAt and
// ChassisAvailable; the last line only when chassisNeeded exceeds the
// chassis available. Returns the number of pieces.
int ComposeSummaryHeader(int chassisNeeded, ListPiece pieces[MaxHeaderPieces]);

// The line, and the second line where there is one, of the entry with the
// 1-based record number. Returns the number of pieces; *rows is 1 or 2.
int ComposeEntryLines(const Entry* e, int record, ListPiece pieces[MaxEntryPieces], int* rows);

// "<label>%d" with the first nonzero slot and " %d" for each further one;
// false (and an empty text) when every slot is 0.
bool ComposeBitList(char text[ListTextSize], const char* label, const uint8_t bits[BitListSize]);
