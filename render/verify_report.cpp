// The verify report: expect's columns for each expected reply, then the
// result, the reply received, the bits that differ, where and how loud it
// was received; a reply that matches no row has only the last cells.
#include "render/verify_report.h"

#include "files/expected_table.h"

#include <cmath>
#include <cstdio>

constexpr int VerifyColumns = 6;
constexpr int ReportColumns = ExpectedColumns + VerifyColumns;

static void SetNumber(TableCell* cell, double v, const char* format) {
    if (std::isnan(v))
        cell->text[0] = '\0';
    else
        std::snprintf(cell->text, sizeof cell->text, format, v);
}

// The cells after expect's: the result, the bits or code received, the bits
// that differ (numbered from 1), the time received on the scenario's time
// base (less the time offset), and the time and level errors.
static void VerifyCells(const CheckRow& c, const std::vector<Detection>& found,
                        const CaptureCheck& check, TableCell cells[VerifyColumns]) {
    static const struct {
        const char* name;
        CellKind kind;
    } Columns[VerifyColumns] = {{"result", TextCell},          {"received", TextCell},
                                {"differing_bits", ListCell},  {"received_us", NumberCell},
                                {"time_error_us", NumberCell}, {"level_error_db", NumberCell}};
    for (int k = 0; k < VerifyColumns; k++)
        cells[k] = {Columns[k].name, Columns[k].kind, ""};
    std::snprintf(cells[0].text, sizeof cells[0].text, "%s", CheckResultName(c.result));
    if (c.detection < 0)
        return;
    const Detection& d = found[c.detection];
    if (d.type == Atcrbs)
        std::snprintf(cells[1].text, sizeof cells[1].text, "%04o", d.code);
    else
        std::snprintf(cells[1].text, sizeof cells[1].text, "%s", d.hex);
    int n = 0;
    for (size_t k = 0; k < c.differing.size() && n + 5 < CellTextSize; k++)
        n += std::snprintf(cells[2].text + n, sizeof cells[2].text - n, "%s%d", k > 0 ? " " : "",
                           c.differing[k]);
    SetNumber(&cells[3], d.time - check.timeOffset, "%.3f");
    SetNumber(&cells[4], c.timeError, "%.3f");
    SetNumber(&cells[5], c.levelError, "%.2f");
}

static void CellsOf(const CheckRow& c, const ExpectedResults& expected,
                    const std::vector<Detection>& found, const CaptureCheck& check,
                    TableCell cells[ReportColumns]) {
    static const ExpectedRow None = {};
    ExpectedCells(c.row >= 0 ? &expected.rows[c.row] : &None, cells);
    VerifyCells(c, found, check, cells + ExpectedColumns);
}

void WriteVerifyReport(FILE* stream, TableFormat format, const ExpectedResults& expected,
                       const std::vector<Detection>& found, const CaptureCheck& check) {
    static TableCell cells[ReportColumns];
    CheckRow none = {-1, -1, ReplyMissed, NAN, NAN, {}};
    CellsOf(none, expected, found, check, cells); // the names for the head
    TableText t;
    BeginTableText(&t, stream, format, cells, ReportColumns);
    for (const CheckRow& c : check.rows) {
        CellsOf(c, expected, found, check, cells);
        PutTableRow(&t, cells, ReportColumns);
    }
    EndTableText(&t);
}
