// The list view's texts as lines of standard output.
#include "cli/cli_print.h"

#include "model/entry_table.h"
#include "model/list_text.h"
#include "model/timeline.h"

#include <cstdio>

// Composes the header and entry texts into fixed arrays of pieces and prints them on standard
// output: one line for each header piece, and one line for each row of an entry, its pieces joined
// by tabs.
void PrintSummaryHeader() {
    ListPiece pieces[MaxHeaderPieces];
    int n = ComposeSummaryHeader(ComputeChassisNeeded(), pieces);
    for (int i = 0; i < n; i++)
        std::printf("%s\n", pieces[i].text);
}

static void PrintRow(const ListPiece* pieces, int n, int row) {
    // Stays empty until this row's first piece is printed, so no line begins or ends with a tab.
    const char* separator = "";
    for (int i = 0; i < n; i++) {
        if (pieces[i].row == row) {
            std::printf("%s%s", separator, pieces[i].text);
            separator = "\t";
        }
    }
    std::printf("\n");
}

void PrintEntryLines() {
    ListPiece pieces[MaxEntryPieces];
    for (int i = 0; i < Korvane.EntryCount; i++) {
        int rows;
        int n = ComposeEntryLines(Korvane.EntryTable[i], i + 1, pieces, &rows);
        for (int row = 0; row < rows; row++)
            PrintRow(pieces, n, row);
    }
}
