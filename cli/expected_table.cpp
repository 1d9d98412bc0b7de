// The cells of an expected-results row: schedule place and air time, what
// is sent, the receiver's reading with the extended squitter's content, the
// overlaps and the verdict, each column with its name and kind.
#include "cli/expected_table.h"

#include "model/enum_tables.h"

#include <cstdarg>
#include <cstdio>

// The columns in order, with the kind of their cells.
static const struct {
    // Put copies the name and kind by position. A new column therefore needs a row here and a Put
    // call at the same place in the sequence that ExpectedCells runs.
    const char* name;
    CellKind kind;
} Columns[ExpectedColumns] = {
    {"entry", NumberCell},
    {"line", NumberCell},
    {"channel", NumberCell},
    {"start_us", NumberCell},
    {"end_us", NumberCell},
    {"type", TextCell},
    {"level_dbm", NumberCell},
    {"sent", TextCell},
    {"dropped_bits", ListCell},
    {"df", NumberCell},
    {"address", TextCell},
    {"parity", TextCell},
    {"type_code", NumberCell},
    {"category", TextCell},
    {"callsign", TextCell},
    {"altitude_ft", NumberCell},
    {"cpr_format", NumberCell},
    {"cpr_lat", NumberCell},
    {"cpr_lon", NumberCell},
    {"latitude", NumberCell},
    {"longitude", NumberCell},
    {"ground_speed_kt", NumberCell},
    {"track_deg", NumberCell},
    {"vertical_rate_fpm", NumberCell},
    {"overlap_count", NumberCell},
    {"overlaps", ListCell},
    {"overlap_margin_db", NumberCell},
    {"verdict", TextCell},
};

// Fills the cells in column order.
struct CellCursor {
    // The caller's array, with room for ExpectedColumns cells.
    TableCell* cells;
    // Index of the next cell to fill, and of its row in Columns.
    int next;
};

// Fills one cell and moves on even when applies is false, leaving the text empty; leaving out a
// call instead would shift later values under the wrong names. The arguments are evaluated in both
// cases, so they must be readable even when they do not apply.
static void Put(CellCursor* c, bool applies, const char* format, ...) {
    TableCell* cell = &c->cells[c->next];
    cell->name = Columns[c->next].name;
    cell->kind = Columns[c->next].kind;
    cell->text[0] = '\0';
    c->next++;
    if (!applies)
        return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(cell->text, sizeof cell->text, format, args);
    va_end(args);
}

// A list of numbers, separated by spaces.
static void PutList(CellCursor* c, const int* values, int n) {
    // Claims the cell with an empty text, which is what an empty list keeps; the numbers are then
    // written into it through next - 1.
    Put(c, true, "%s", "");
    TableCell* cell = &c->cells[c->next - 1];
    int used = 0;
    // snprintf returns the length the text would have had, so used can pass the end when a number
    // is cut off; the test then stops the loop. The values 3 and 17 give "3 17".
    for (int i = 0; i < n && used < CellTextSize; i++)
        used += std::snprintf(cell->text + used, sizeof cell->text - static_cast<size_t>(used),
                              i > 0 ? " %d" : "%d", values[i]);
}

static void PutSent(CellCursor* c, const ExpectedRow* r) {
    // The code is written as four octal digits with leading zeros: 83 becomes 0123.
    if (r->type == Atcrbs)
        Put(c, true, "%04o", static_cast<unsigned>(r->code));
    else if (r->type == Pulse)
        Put(c, true, "%.3f", r->width);
    else
        Put(c, true, "%s", r->sent);
    // PutList takes ints, so the positions are copied first; droppedCount must not exceed the 8
    // places here.
    int dropped[8];
    for (int i = 0; i < r->droppedCount; i++)
        dropped[i] = r->dropped[i];
    PutList(c, dropped, r->droppedCount);
}

static void PutReading(CellCursor* c, const ExpectedRow* r, bool modeS) {
    const ModeSReading* m = &r->reading;
    Put(c, modeS, "%d", m->df);
    // The source decides whether there is an address, so an address of zero can still be shown, as
    // 000000.
    Put(c, modeS && m->addressSource != NoAddress, "%06X", static_cast<unsigned>(m->address));
    Put(c, modeS, "%s", m->parityRight ? "right" : "wrong");
}

// Only the type code depends on squitter directly. The other cells go by the content's own marks,
// which must be unset in a row without such content.
static void PutSquitter(CellCursor* c, const ExpectedRow* r, bool squitter) {
    const SquitterContent* s = &r->reading.squitter;
    // Zero is a real format, so a negative value stands for no position.
    bool position = s->cprFormat >= 0;
    Put(c, squitter, "%d", s->typeCode);
    Put(c, s->category[0] != '\0', "%s", s->category);
    Put(c, s->typeCode >= 1 && s->typeCode <= 4, "%s", s->callsign);
    Put(c, s->altitudeKnown, "%d", s->altitude);
    Put(c, position, "%d", s->cprFormat);
    Put(c, position, "%d", s->cprLatitude);
    Put(c, position, "%d", s->cprLongitude);
    // Has its own condition because the raw position values above can be present without a decoded
    // latitude and longitude.
    Put(c, r->positionDecoded, "%.6f", r->latitude);
    Put(c, r->positionDecoded, "%.6f", r->longitude);
    Put(c, s->velocityKnown, "%.1f", s->groundSpeed);
    Put(c, s->velocityKnown, "%.1f", s->track);
    Put(c, s->verticalRateKnown, "%d", s->verticalRate);
}

// The calls must follow the order of Columns, including those inside the three helpers, which fill
// 2, 3 and 12 cells.
void ExpectedCells(const ExpectedRow* r, TableCell cells[ExpectedColumns]) {
    CellCursor c = {cells, 0};
    bool modeS = r->type == ModeS56 || r->type == ModeS112;
    Put(&c, true, "%d", r->entry);
    Put(&c, true, "%d", r->line);
    Put(&c, true, "%d", r->channel);
    Put(&c, true, "%.3f", r->start);
    Put(&c, true, "%.3f", r->end);
    Put(&c, true, "%s", TypeFacts(r->type).jsonName);
    Put(&c, true, "%.1f", r->level);
    PutSent(&c, r);
    PutReading(&c, r, modeS);
    PutSquitter(&c, r, modeS && r->reading.df == 17 && r->type == ModeS112);
    Put(&c, true, "%d", r->overlapCount);
    // The count column gives the full number of overlaps, while this list stops at
    // MaxNamedOverlaps.
    PutList(&c, r->overlaps,
            r->overlapCount < MaxNamedOverlaps ? r->overlapCount : MaxNamedOverlaps);
    // Without an overlap there is no margin, and an empty cell keeps that apart from a margin of
    // 0.0.
    Put(&c, r->overlapCount > 0, "%.1f", r->overlapMargin);
    Put(&c, true, "%s", ExpectedVerdictName(r->verdict));
}
