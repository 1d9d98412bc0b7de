// Painting of the entry list view. Where each entry lands goes into LineMap
// for the click handling, and the last entry drawn into LastShownIndex.
#include "app/list_view.h"

#include "app/description_text.h"
#include "app/list_columns.h"
#include "app/view_state.h"
#include "model/entry_table.h"
#include "model/list_text.h"
#include "model/timeline.h"

static int PaintLine; // text line of the next entry line
int ChassisNeeded;

namespace {

// Draws pieces at the pixels of their columns.
void DrawPieces(PaintContext* context, const ListPiece* pieces, int n, int y,
                const ColumnPixels* columns = ListColumnPixels) {
    for (int i = 0; i < n; i++)
        TextOut(context, columns[pieces[i].column].x, y + pieces[i].row * LineHeight,
                pieces[i].text);
}

// Draws entry i at PaintLine and advances PaintLine past its lines.
void PaintEntry(PaintContext* context, int i) {
    ListPiece pieces[MaxEntryPieces];
    int rows = 1;
    int n = ComposeEntryLines(Korvane.EntryTable[i], i + 1, pieces, &rows);
    DrawPieces(context, pieces, n, LineHeight * PaintLine);
    PaintLine += rows;
}

void PaintEntries(PaintContext* context) {
    PaintLine = FirstEntryLine;
    if (TopIndex >= Korvane.EntryCount)
        TopIndex = Korvane.EntryCount - 4;
    if (TopIndex < 0)
        TopIndex = 0;
    int slot = 0;
    int i = TopIndex;
    for (; i < Korvane.EntryCount && PaintLine < EndEntryLine; i++) {
        LineMapSlot& s = LineMap[slot++];
        s.top = LineHeight * PaintLine;
        if (Korvane.SelectedRecord == i + 1) {
            SetTextColor(context, SelectedColour);
            PaintEntry(context, i);
            SetTextColor(context, EntryColour);
        } else {
            PaintEntry(context, i);
        }
        s.bottom = LineHeight * PaintLine;
        s.record = i + 1;
    }
    LastShownIndex = i - 1;
}

} // namespace

void PaintListView(PaintContext* context) {
    ClearLineMap();
    SetTextColor(context, HeaderColour);
    // The chassis figure is kept from every paint, whether or not its line shows.
    ChassisNeeded = ComputeChassisNeeded();
    ListPiece header[MaxHeaderPieces];
    DrawPieces(context, header, ComposeSummaryHeader(ChassisNeeded, header), 0);
    SetTextColor(context, DescriptionColour);
    ListPiece description[MaxDescriptionPieces];
    DrawPieces(context, description, ComposeDescription(Korvane.EditTarget, description), 0,
               DescriptionColumnPixels);
    SetTextColor(context, EntryColour);
    PaintEntries(context);
}
