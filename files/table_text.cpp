// CSV and JSON text of a table of cells: quoting of CSV fields, escaping of
// JSON strings, null for cells that do not apply.
#include "files/table_text.h"

#include "files/entry_file_kind.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// Picks a table's format and writes the table through a block that gathers small pieces into large
// writes. BeginTableText must come first, as it sets the stream, the format and the empty counts;
// PutTableRow then adds rows, and EndTableText closes the JSON array and writes what is still
// gathered. The Put helpers all end in PutBytes, the one place that fills the block.
bool TableFormatNamed(const char* name, TableFormat* format) {
    if (name == nullptr)
        return false;
    if (strcasecmp(name, "csv") == 0)
        *format = CsvTable;
    else if (strcasecmp(name, "json") == 0)
        *format = JsonTable;
    else
        return false;
    return true;
}

bool TableFormatOfPath(const char* path, TableFormat* format) {
    if (HasExtension(path, "csv"))
        *format = CsvTable;
    else if (HasExtension(path, "json"))
        *format = JsonTable;
    else
        return false;
    return true;
}

// Gathers n bytes into the block, writing the block out first when they do
// not fit.
static void PutBytes(TableText* t, const char* bytes, size_t n) {
    // An exact fit stays in the block. With 65530 bytes gathered, 10 more first write out the
    // 65530 and then start the block anew.
    if (t->used + n > sizeof t->block) {
        std::fwrite(t->block, 1, static_cast<size_t>(t->used), t->stream);
        t->used = 0;
    }
    // A piece larger than the whole block goes straight to the stream. The test above has already
    // emptied the block, so the order of the bytes holds.
    if (n > sizeof t->block) {
        std::fwrite(bytes, 1, n, t->stream);
        return;
    }
    std::memcpy(t->block + t->used, bytes, n);
    t->used += static_cast<int>(n);
}

static void PutString(TableText* t, const char* s) {
    PutBytes(t, s, std::strlen(s));
}

static void PutChar(TableText* t, char c) {
    PutBytes(t, &c, 1);
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
static void PutCsvField(TableText* t, const char* text) {
    size_t n = 0;
    bool plain = true;
    for (; text[n] != '\0'; n++)
        plain = plain && text[n] != ',' && text[n] != '"' && text[n] != '\r' && text[n] != '\n';
    if (plain) {
        PutBytes(t, text, n);
        return;
    }
    PutChar(t, '"');
    for (const char* c = text; *c != '\0'; c++) {
        // A quote inside a quoted field is doubled: 5" becomes "5""".
        if (*c == '"')
            PutChar(t, '"');
        PutChar(t, *c);
    }
    PutChar(t, '"');
}

static void PutJsonString(TableText* t, const char* text) {
    PutChar(t, '"');
    for (const char* c = text; *c != '\0'; c++) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under 0x20; as
        // unsigned they pass through unchanged.
        unsigned char u = static_cast<unsigned char>(*c);
        char escaped[8];
        if (u == '"' || u == '\\') {
            PutChar(t, '\\');
            PutChar(t, *c);
        } else if (u < 0x20) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            PutString(t, escaped);
        } else {
            PutChar(t, *c);
        }
    }
    PutChar(t, '"');
}

// The numbers of a list cell, separated by spaces, as a JSON array.
static void PutJsonList(TableText* t, const char* text) {
    PutChar(t, '[');
    bool first = true;
    for (const char* c = text; *c != '\0';) {
        size_t n = std::strcspn(c, " ");
        if (n > 0) {
            if (!first)
                PutString(t, ", ");
            PutBytes(t, c, n);
            first = false;
        }
        // Steps over one space, or stays on the terminator at the end. Further spaces in a row
        // give n == 0 and no element, so "3  7" still becomes [3, 7].
        c += n + (c[n] == ' ');
    }
    PutChar(t, ']');
}

// The list test comes before the empty test so that an empty list gives [] and not null. Number
// text is copied unquoted, so it must already be a valid JSON number.
static void PutJsonValue(TableText* t, const TableCell& cell) {
    if (cell.kind == ListCell)
        PutJsonList(t, cell.text);
    else if (cell.text[0] == '\0')
        PutString(t, "null");
    else if (cell.kind == NumberCell)
        PutString(t, cell.text);
    else
        PutJsonString(t, cell.text);
}

void BeginTableText(TableText* t, FILE* stream, TableFormat format, const TableCell* cells, int n) {
    t->stream = stream;
    t->format = format;
    t->rows = 0;
    t->used = 0;
    if (format == JsonTable) {
        PutChar(t, '[');
        return;
    }
    for (int i = 0; i < n; i++) {
        if (i > 0)
            PutChar(t, ',');
        PutCsvField(t, cells[i].name);
    }
    PutChar(t, '\n');
}

void PutTableRow(TableText* t, const TableCell* cells, int n) {
    if (t->format == CsvTable) {
        for (int i = 0; i < n; i++) {
            if (i > 0)
                PutChar(t, ',');
            // CSV cells are matched to the head line by position alone, so each row needs the same
            // cells in the same order as BeginTableText got.
            PutCsvField(t, cells[i].text);
        }
        PutChar(t, '\n');
    } else {
        // The comma goes before each row but the first, so none trails the last one.
        PutString(t, t->rows == 0 ? "\n{" : ",\n{");
        for (int i = 0; i < n; i++) {
            if (i > 0)
                PutString(t, ", ");
            PutJsonString(t, cells[i].name);
            PutString(t, ": ");
            PutJsonValue(t, cells[i]);
        }
        PutChar(t, '}');
    }
    t->rows++;
}

void EndTableText(TableText* t) {
    // The opening bracket is already out: a table without rows reads [] on one line.
    if (t->format == JsonTable)
        PutString(t, t->rows == 0 ? "]\n" : "\n]\n");
    std::fwrite(t->block, 1, static_cast<size_t>(t->used), t->stream);
    t->used = 0;
}
