// A table of named cells as CSV (a head line of the names, then one line per
// row) or JSON (an array of one object per row), for the tables the
// commands write.
#pragma once

#include <cstdio>

enum TableFormat { CsvTable, JsonTable };

// The format a --format name or an output name's extension stands for
// ("csv", "json", any case); false for any other.
bool TableFormatNamed(const char* name, TableFormat* format);
bool TableFormatOfPath(const char* path, TableFormat* format);

enum CellKind {
    TextCell,   // JSON: a string
    NumberCell, // JSON: a number
    ListCell,   // numbers separated by spaces; JSON: an array of numbers
};

constexpr int CellTextSize = 96; // bytes: the longest cell, a list of 12 entry numbers

// One cell; an empty text is a cell that does not apply (JSON: null, or [] for a list).
struct TableCell {
    const char* name;
    CellKind kind;
    char text[CellTextSize];
};

constexpr int TableBlockSize = 65536; // bytes gathered before each write

struct TableText {
    FILE* stream;
    TableFormat format;
    long rows; // rows written
    int used;  // bytes of block filled
    char block[TableBlockSize];
};

// Begins the table on stream; CSV writes the head line of the n cells' names.
void BeginTableText(TableText* t, FILE* stream, TableFormat format, const TableCell* cells, int n);
void PutTableRow(TableText* t, const TableCell* cells, int n);
// Ends the table and writes what is gathered; the stream's error flag tells
// whether every write succeeded.
void EndTableText(TableText* t);
