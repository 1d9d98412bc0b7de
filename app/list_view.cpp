// Painting of the entry list view. Every line is composed in a fixed buffer
// and drawn with TextOut; where each entry lands goes into LineMap for the
// click handling, and the last entry drawn into LastShownIndex.
#include "app/list_view.h"

#include "app/entry_text.h"
#include "model/entry_table.h"
#include "model/timeline.h"
#include "model/view_state.h"

#include <cstdio>

int PaintLine;
int ChassisNeeded;

namespace {

constexpr int SummaryX = 750;

void PaintSummaryHeader(PaintContext* context) {
    char text[LineTextSize];
    std::snprintf(text, sizeof text, "Entries: %d", EntryCount);
    TextOut(context, SummaryX, 0, text);
    if (WorstOverlap <= 12)
        std::snprintf(text, sizeof text, "Overlap: %d at %d", WorstOverlap, OverlapAt);
    else
        std::snprintf(text, sizeof text, "Overlap: >%d at %d", 12, OverlapAt);
    TextOut(context, SummaryX, 20, text);
    std::snprintf(text, sizeof text, "Chassis: %d", ChassisAvailable);
    TextOut(context, SummaryX, 40, text);
    ChassisNeeded = ComputeChassisNeeded();
    if (ChassisNeeded > ChassisAvailable) {
        std::snprintf(text, sizeof text, "%d Chassis Required", ChassisNeeded);
        TextOut(context, SummaryX, 60, text);
    }
}

void DrawRuns(PaintContext* context, const TextRuns& runs, int y) {
    for (int i = 0; i < runs.count; i++)
        TextOut(context, runs.run[i].x, y + runs.run[i].line * LineHeight, runs.run[i].text);
}

// Draws entry i at PaintLine and advances PaintLine past its lines.
void PaintEntry(PaintContext* context, int i) {
    TextRuns runs;
    int lines = ComposeEntryLines(EntryTable[i], i + 1, &runs);
    DrawRuns(context, runs, LineHeight * PaintLine);
    PaintLine += lines;
}

} // namespace

void PaintListView(PaintContext* context) {
    ClearLineMap();
    SetTextColor(context, HeaderColour);
    PaintSummaryHeader(context);
    SetTextColor(context, DescriptionColour);
    TextRuns description;
    ComposeDescription(EditTarget, &description);
    DrawRuns(context, description, 0);
    SetTextColor(context, EntryColour);
    PaintLine = FirstEntryLine;
    if (TopIndex >= EntryCount)
        TopIndex = EntryCount - 4;
    if (TopIndex < 0)
        TopIndex = 0;
    int slot = 0;
    int i = TopIndex;
    for (; i < EntryCount && PaintLine < EndEntryLine; i++) {
        LineMapSlot& s = LineMap[slot++];
        s.top = LineHeight * PaintLine;
        if (SelectedRecord == i + 1) {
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
