// CSV and JSON text of a table of cells: quoting of CSV fields, escaping of
// JSON strings, null for cells that do not apply.
#include "cli/table_text.h"

#include "files/entry_file_kind.h"

#include <cstring>
#include <strings.h>

// Turns a table of cells into CSV or JSON text on a stream. The caller picks a format by name or
// by path, then calls BeginTableText once, PutTableRow for each row and EndTableText last. The
// TableText carries the stream, the format and the row count between those calls, and the row
// count decides the JSON separators. Both format pickers leave *format as it was when they return
// false, so a caller may set a default first and ignore the result.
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

// A CSV field, quoted when it holds a comma, a quote or a line break.
static void PutCsvField(FILE* stream, const char* text) {
    if (std::strpbrk(text, ",\"\r\n") == nullptr) {
        std::fputs(text, stream);
        return;
    }
    std::fputc('"', stream);
    for (const char* c = text; *c != '\0'; c++) {
        // A quote inside a quoted field is doubled: the text a"b is written as "a""b".
        if (*c == '"')
            std::fputc('"', stream);
        std::fputc(*c, stream);
    }
    std::fputc('"', stream);
}

static void PutJsonString(FILE* stream, const char* text) {
    std::fputc('"', stream);
    for (const char* c = text; *c != '\0'; c++) {
        // Without the cast a byte from 0x80 up could be negative where char is signed, and would
        // pass the test for control characters below. As unsigned it goes out unchanged.
        unsigned char u = static_cast<unsigned char>(*c);
        if (u == '"' || u == '\\')
            std::fprintf(stream, "\\%c", u);
        else if (u < 0x20)
            std::fprintf(stream, "\\u%04x", u);
        else
            std::fputc(u, stream);
    }
    std::fputc('"', stream);
}

// Splits the text at spaces and writes the pieces bare, so they must be valid JSON values
// themselves: "3 17" becomes [3, 17], and empty text becomes [].
static void PutJsonList(FILE* stream, const char* text) {
    std::fputc('[', stream);
    bool first = true;
    for (const char* c = text; *c != '\0';) {
        size_t n = std::strcspn(c, " ");
        if (n > 0) {
            std::fprintf(stream, "%s%.*s", first ? "" : ", ", static_cast<int>(n), c);
            first = false;
        }
        // Steps over the space but not over the terminating null. Repeated spaces give pieces of
        // length 0, which are skipped.
        c += n + (c[n] == ' ');
    }
    std::fputc(']', stream);
}

static void PutJsonValue(FILE* stream, const TableCell& cell) {
    // Tested before the empty text, so that an empty list is written as [] and not as null.
    if (cell.kind == ListCell)
        PutJsonList(stream, cell.text);
    else if (cell.text[0] == '\0')
        std::fputs("null", stream);
    else if (cell.kind == NumberCell)
        std::fputs(cell.text, stream);
    else
        PutJsonString(stream, cell.text);
}

void BeginTableText(TableText* t, FILE* stream, TableFormat format, const TableCell* cells, int n) {
    *t = {stream, format, 0};
    // JSON repeats the names in each row, so only CSV needs them here as a header line.
    if (format == JsonTable) {
        std::fputc('[', stream);
        return;
    }
    for (int i = 0; i < n; i++) {
        if (i > 0)
            std::fputc(',', stream);
        PutCsvField(stream, cells[i].name);
    }
    std::fputc('\n', stream);
}

void PutTableRow(TableText* t, const TableCell* cells, int n) {
    if (t->format == CsvTable) {
        for (int i = 0; i < n; i++) {
            if (i > 0)
                std::fputc(',', t->stream);
            PutCsvField(t->stream, cells[i].text);
        }
        std::fputc('\n', t->stream);
    } else {
        // The comma goes before each row but the first, since it is not known here whether another
        // row follows.
        std::fputs(t->rows == 0 ? "\n{" : ",\n{", t->stream);
        for (int i = 0; i < n; i++) {
            std::fprintf(t->stream, "%s\"%s\": ", i > 0 ? ", " : "", cells[i].name);
            PutJsonValue(t->stream, cells[i]);
        }
        std::fputc('}', t->stream);
    }
    t->rows++;
}

void EndTableText(TableText* t) {
    // With no rows the bracket closes on the same line, giving []. CSV needs no ending.
    if (t->format == JsonTable)
        std::fputs(t->rows == 0 ? "]\n" : "\n]\n", t->stream);
}
