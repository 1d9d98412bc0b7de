// The columns of the expected-results table that expect writes (and that a
// report of verify begins with): one cell per column of an ExpectedRow.
#pragma once

#include "files/table_text.h"
#include "model/expected_results.h"

constexpr int ExpectedColumns = 28;

// Fills the cells of the row, in column order; cells that do not apply are empty.
void ExpectedCells(const ExpectedRow* row, TableCell cells[ExpectedColumns]);

// Writes every row of the results to stream as a table of the format (the
// stream's error flag tells whether every write succeeded).
void WriteExpectedTable(FILE* stream, TableFormat format, const ExpectedResults& results);
