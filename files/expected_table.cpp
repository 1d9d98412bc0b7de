// The cells of an expected-results row: schedule place and air time, what
// is sent, the receiver's reading with the extended squitter's content, the
// overlaps and the verdict, each column with its name and kind.
#include "files/expected_table.h"

#include "model/enum_tables.h"
#include "model/number_text.h"

#include <cmath>

// The columns in order, with the kind of their cells.
static const struct {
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

namespace {
// Fills the cells in column order.
struct CellCursor {
    TableCell* cells;
    int next;
};
} // namespace

// The next cell, named and empty; its text is filled in only when it applies.
static char* NextCell(CellCursor* c, bool applies) {
    TableCell* cell = &c->cells[c->next];
    cell->name = Columns[c->next].name;
    cell->kind = Columns[c->next].kind;
    cell->text[0] = '\0';
    c->next++;
    return applies ? cell->text : nullptr;
}

// The digits of v in the base, at least width of them, at text; returns
// where they end (not terminated). The digits are built from the last.
static char* Digits(char* text, unsigned long long v, unsigned base, int width) {
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = "0123456789ABCDEF"[v % base];
        v /= base;
    } while (v != 0 || n < width);
    while (n > 0)
        *text++ = reversed[--n];
    return text;
}

static void PutDigits(CellCursor* c, bool applies, unsigned long long v, unsigned base, int width) {
    if (char* text = NextCell(c, applies))
        *Digits(text, v, base, width) = '\0';
}

static void PutWhole(CellCursor* c, bool applies, long long v) {
    if (char* text = NextCell(c, applies)) {
        if (v < 0)
            *text++ = '-';
        *Digits(text,
                v < 0 ? 0ull - static_cast<unsigned long long>(v)
                      : static_cast<unsigned long long>(v),
                10, 1) = '\0';
    }
}

// v with the decimals given, the last one rounded (halves away from zero);
// no minus sign for a value that rounds to zero.
static void PutFixed(CellCursor* c, bool applies, double v, int decimals) {
    if (char* text = NextCell(c, applies && std::isfinite(v) && std::fabs(v) < 1e15))
        *FixedText(text, v, decimals) = '\0';
}

static void PutText(CellCursor* c, bool applies, const char* s) {
    if (char* text = NextCell(c, applies)) {
        int n = 0;
        for (; n < CellTextSize - 1 && s[n] != '\0'; n++)
            text[n] = s[n];
        text[n] = '\0';
    }
}

// A list of numbers, separated by spaces.
static void PutList(CellCursor* c, const int* values, int n) {
    char* text = NextCell(c, true);
    char* end = text + CellTextSize - 12; // room for one more number and the NUL
    for (int i = 0; i < n && text < end; i++) {
        if (i > 0)
            *text++ = ' ';
        text = Digits(text, static_cast<unsigned>(values[i]), 10, 1);
    }
    *text = '\0';
}

static void PutSent(CellCursor* c, const ExpectedRow* r) {
    if (r->type == Atcrbs)
        PutDigits(c, true, static_cast<unsigned>(r->code), 8, 4);
    else if (r->type == Pulse)
        PutFixed(c, true, r->width, 3);
    else
        PutText(c, true, r->sent);
    int dropped[8];
    for (int i = 0; i < r->droppedCount; i++)
        dropped[i] = r->dropped[i];
    PutList(c, dropped, r->droppedCount);
}

static void PutReading(CellCursor* c, const ExpectedRow* r, bool modeS) {
    const ModeSReading* m = &r->reading;
    PutWhole(c, modeS, m->df);
    PutDigits(c, modeS && m->addressSource != NoAddress, m->address, 16, 6);
    PutText(c, modeS, m->parityRight ? "right" : "wrong");
}

static void PutSquitter(CellCursor* c, const ExpectedRow* r, bool squitter) {
    const SquitterContent* s = &r->reading.squitter;
    bool position = s->cprFormat >= 0;
    PutWhole(c, squitter, s->typeCode);
    PutText(c, s->category[0] != '\0', s->category);
    PutText(c, s->typeCode >= 1 && s->typeCode <= 4, s->callsign);
    PutWhole(c, s->altitudeKnown, s->altitude);
    PutWhole(c, position, s->cprFormat);
    PutWhole(c, position, s->cprLatitude);
    PutWhole(c, position, s->cprLongitude);
    PutFixed(c, r->positionDecoded, r->latitude, 6);
    PutFixed(c, r->positionDecoded, r->longitude, 6);
    PutFixed(c, s->velocityKnown, s->groundSpeed, 1);
    PutFixed(c, s->velocityKnown, s->track, 1);
    PutWhole(c, s->verticalRateKnown, s->verticalRate);
}

void ExpectedCells(const ExpectedRow* r, TableCell cells[ExpectedColumns]) {
    CellCursor c = {cells, 0};
    bool modeS = IsModeS(r->type);
    PutWhole(&c, true, r->entry);
    PutWhole(&c, true, r->line);
    PutWhole(&c, true, r->channel);
    PutFixed(&c, true, r->start, 3);
    PutFixed(&c, true, r->end, 3);
    PutText(&c, true, TypeFacts(r->type).jsonName);
    PutFixed(&c, true, r->level, 1);
    PutSent(&c, r);
    PutReading(&c, r, modeS);
    PutSquitter(&c, r, modeS && r->reading.df == 17 && r->type == ModeS112);
    PutWhole(&c, true, r->overlapCount);
    PutList(&c, r->overlaps,
            r->overlapCount < MaxNamedOverlaps ? r->overlapCount : MaxNamedOverlaps);
    PutFixed(&c, r->overlapCount > 0, r->overlapMargin, 1);
    PutText(&c, true, ExpectedVerdictName(r->verdict));
}

void WriteExpectedTable(FILE* stream, TableFormat format, const ExpectedResults& results) {
    TableCell cells[ExpectedColumns];
    ExpectedRow none = {};
    ExpectedCells(&none, cells); // the names for the head
    static TableText t;          // its block is 64 KB
    BeginTableText(&t, stream, format, cells, ExpectedColumns);
    for (int i = 0; i < results.count; i++) {
        ExpectedCells(&results.rows[i], cells);
        PutTableRow(&t, cells, ExpectedColumns);
    }
    EndTableText(&t);
}
