// The texts of the list view: the description of the edited entry and the
// entry lines, composed as runs of text at x positions on text lines
// relative to where the block is drawn.
#pragma once

#include "model/entry.h"

constexpr int LineTextSize = 1000; // one composed text
constexpr int MaxTextRuns = 10;

struct TextRun {
    int x;    // pixels from the left edge
    int line; // text lines below the block's first line
    char text[LineTextSize];
};

struct TextRuns {
    int count;
    TextRun run[MaxTextRuns];
};

// The prefix of a variation mode's text ("Fixed ", "Random ", ...).
const char* VariationName(int mode);

// The description of the edit target, from text line 0.
void ComposeDescription(const Entry* e, TextRuns* runs);
// The line or two of one entry; returns the number of text lines it takes.
int ComposeEntryLines(const Entry* e, int record, TextRuns* runs);
