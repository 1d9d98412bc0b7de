// The verify report: one record of named fields per row, written as a CSV
// line or a JSON object; a field with no value is empty (null in JSON).
#include "cli/verify_report.h"

#include "cli/cli_output.h"
#include "files/entry_file_kind.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

// Builds the whole report in memory as text, then writes it in one of two forms. RecordOf turns
// each check row into a Record, joining the expected row and the detection it refers to, and an
// empty value stands for a field that does not apply. Each Record has the same fields in the same
// order, which lets WriteCsv take its header from the first one. WriteVerifyReport drives this and
// picks the writer by the path's name.
struct Field {
    const char* name;
    std::string value; // "" for none
    bool number;       // written bare in JSON
};
using Record = std::vector<Field>;

static std::string Number(double v, const char* format = "%.3f") {
    // NaN marks a value that does not exist; it becomes the empty text, which JSON shows as null.
    if (std::isnan(v))
        return "";
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

static const char* TypeName(int type) {
    static const char* const Names[] = {"", "Mode S 56", "ATCRBS", "Mode S 112", "Pulse"};
    // The type is the index into Names, so the order there must follow the type values. A type out
    // of range gives an empty name.
    return type >= 0 && type <= Pulse ? Names[type] : "";
}

// Joins the numbers with spaces, not commas, so that a list stays one CSV field: 3 and 17 give "3
// 17", and a count of 0 gives "".
static std::string BitList(const uint8_t* bits, int count) {
    std::string s;
    for (int k = 0; k < count; k++)
        s += (k > 0 ? " " : "") + std::to_string(bits[k]);
    return s;
}

static std::string Received(const Detection& d) {
    if (d.type != Atcrbs)
        return d.hex;
    char code[8];
    // Four octal digits with leading zeros: code 83 is written as 0123.
    std::snprintf(code, sizeof code, "%04o", d.code);
    return code;
}

static Record RecordOf(const CheckRow& c, const ExpectedResults& expected,
                       const std::vector<Detection>& found, const CaptureCheck& check) {
    // A negative index means that side is absent. At least one of the two must be present, because
    // the start time and the type are taken from the detection when there is no expected row.
    const ExpectedRow* r = c.row >= 0 ? &expected.rows[c.row] : nullptr;
    const Detection* d = c.detection >= 0 ? &found[c.detection] : nullptr;
    bool modeS = r != nullptr && r->type != Atcrbs;
    std::string sent;
    // An expected ATCRBS code goes through Received in a temporary Detection, so that the sent and
    // received columns have the same form and can be compared by eye. The initialiser relies on
    // the order of Detection's members.
    if (r != nullptr)
        sent = modeS ? r->sent : Received({Atcrbs, 0, 0, "", 0, r->code});
    std::string overlaps;
    // overlapCount may be larger than the number of overlaps that are named, so the loop stops at
    // both limits.
    for (int k = 0; r != nullptr && k < r->overlapCount && k < MaxNamedOverlaps; k++)
        overlaps += (k > 0 ? " " : "") + std::to_string(r->overlaps[k]);
    std::string differing;
    for (size_t k = 0; k < c.differing.size(); k++)
        differing += (k > 0 ? " " : "") + std::to_string(c.differing[k]);
    // A detection without an expected row is timed by the capture; taking off the time offset puts
    // it on the scenario's clock. Heard at 105.250 with an offset of 5.000, it is listed at
    // 100.250.
    double start = r != nullptr ? r->start : d->time - check.timeOffset;
    return {
        {"entry", r ? std::to_string(r->entry) : "", true},
        {"line", r ? std::to_string(r->line) : "", true},
        {"channel", r ? std::to_string(r->channel) : "", true},
        {"start_us", Number(start), true},
        {"end_us", r ? Number(r->end) : "", true},
        {"type", TypeName(r ? r->type : d->type), false},
        {"level_dbm", r ? Number(r->level, "%.1f") : "", true},
        {"sent", sent, false},
        {"dropped", modeS ? BitList(r->dropped, r->droppedCount) : "", false},
        {"df", modeS ? std::to_string(r->reading.df) : "", true},
        {"parity", modeS ? (r->reading.parityRight ? "right" : "wrong") : "", false},
        {"verdict", r ? ExpectedVerdictName(r->verdict) : "", false},
        {"overlaps", overlaps, false},
        {"overlap_db", r && r->overlapCount > 0 ? Number(r->overlapMargin, "%.1f") : "", true},
        {"result", CheckResultName(c.result), false},
        {"received", d ? Received(*d) : "", false},
        {"differing_bits", differing, false},
        {"time_error_us", Number(c.timeError), true},
        {"level_error_db", Number(c.levelError, "%.2f"), true},
    };
}

static void WriteCsv(FILE* out, const std::vector<Record>& records) {
    for (size_t k = 0; k < records.size(); k++) {
        // The header comes from the first record, so an empty list writes nothing at all.
        if (k == 0)
            for (size_t f = 0; f < records[0].size(); f++)
                std::fprintf(out, "%s%s", f > 0 ? "," : "", records[0][f].name);
        if (k == 0)
            std::fputc('\n', out);
        for (size_t f = 0; f < records[k].size(); f++)
            std::fprintf(out, "%s%s", f > 0 ? "," : "", records[k][f].value.c_str());
        std::fputc('\n', out);
    }
}

// The values are digits, names and bit lists: none needs escaping.
static void WriteJson(FILE* out, const std::vector<Record>& records) {
    std::fputs("[\n", out);
    for (size_t k = 0; k < records.size(); k++) {
        std::fputs("  {", out);
        for (size_t f = 0; f < records[k].size(); f++) {
            const Field& field = records[k][f];
            std::fprintf(out, "%s\"%s\": ", f > 0 ? ", " : "", field.name);
            // Tested before the number flag, since a bare empty value would not be valid JSON.
            if (field.value.empty())
                std::fputs("null", out);
            else
                std::fprintf(out, field.number ? "%s" : "\"%s\"", field.value.c_str());
        }
        // JSON allows no comma after the last object.
        std::fputs(k + 1 < records.size() ? "},\n" : "}\n", out);
    }
    std::fputs("]\n", out);
}

bool WriteVerifyReport(const char* path, const ExpectedResults& expected,
                       const std::vector<Detection>& found, const CaptureCheck& check) {
    std::vector<Record> records;
    for (const CheckRow& c : check.rows)
        records.push_back(RecordOf(c, expected, found, check));
    // The output is begun only once every record is built, so no formatting work is left between
    // opening and writing.
    CliOutput out;
    if (!BeginOutput(&out, path))
        return false;
    if (IsJsonEntryName(path))
        WriteJson(out.stream, records);
    else
        WriteCsv(out.stream, records);
    // The result of finishing is the caller's result, so a failure at that point is reported as
    // well.
    return FinishOutput(&out, true);
}
