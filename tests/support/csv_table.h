// A CSV text read back as rows of cells by the head line's names: fields in
// double quotes may hold commas, doubled quotes and line breaks.
#pragma once

#include <map>
#include <string>
#include <vector>

using CsvRow = std::map<std::string, std::string>;

// The records of text, each a list of fields.
inline std::vector<std::vector<std::string>> ReadCsvRecords(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        any = true;
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else if (c == '\n') {
            fields.push_back(field);
            records.push_back(fields);
            fields.clear();
            field.clear();
            any = false;
        } else if (c != '\r') {
            field += c;
        }
    }
    if (any) {
        fields.push_back(field);
        records.push_back(fields);
    }
    return records;
}

// The rows after the head line; a row shorter or longer than the head keeps
// the cells it has under the names they stand under, and an extra cell goes
// under "" so that a test sees it.
inline std::vector<CsvRow> ReadCsvTable(const std::string& text) {
    std::vector<std::vector<std::string>> records = ReadCsvRecords(text);
    std::vector<CsvRow> rows;
    for (size_t r = 1; r < records.size(); r++) {
        CsvRow row;
        for (size_t i = 0; i < records[r].size(); i++)
            row[i < records[0].size() ? records[0][i] : std::string()] = records[r][i];
        rows.push_back(row);
    }
    return rows;
}
