// Where the list view draws the columns of the list's texts, in client
// pixels, and where the hot spots of the columns that open a dialog end;
// and the columns of the description at the top left.
#pragma once

#include "model/list_text.h"

// A column's left edge and the end of its hot spot (x .. end), in pixels;
// end is 0 where the column has no hot spot of its own.
struct ColumnPixels {
    int x, end;
};

constexpr ColumnPixels ListColumnPixels[ListColumnCount] = {
    {0, 0},     // RecordColumn
    {58, 187},  // StartColumn: opens the spacing
    {212, 275}, // AmplitudeColumn: opens the amplitude
    {300, 375}, // TypeColumn: the type name opens the Type menu
    {400, 0},   // SettingsColumn: from here the type's dialog
    {500, 0},   // ModeSDataColumn
    {150, 0},   // DroppedBitsColumn: second line; from here the type's dialog
    {550, 0},   // InvertedBitsColumn: second line
    {750, 0},   // SummaryColumn: right of the description
};

// The columns of the description of the edit target.
enum DescriptionColumnId {
    DescriptionLeft,    // start, amplitude, type name
    DescriptionMask,    // the data mask line
    DescriptionSecond,  // preamble, width, first bit list
    DescriptionSpacing, // the spacing
    DescriptionData,    // data or code
    DescriptionRight,   // the second bit list
    DescriptionColumnCount
};

constexpr ColumnPixels DescriptionColumnPixels[DescriptionColumnCount] = {
    {0, 0}, {63, 0}, {100, 0}, {200, 0}, {225, 0}, {500, 0}, // the hot spots are by area
};
