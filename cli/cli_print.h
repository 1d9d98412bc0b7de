// Printing the summary header and the entry lines on standard output.
#pragma once

// The summary header lines, one per line.
void PrintSummaryHeader();

// Every entry's line, its pieces separated by a tab, and its second line
// where the list view shows one.
void PrintEntryLines();
