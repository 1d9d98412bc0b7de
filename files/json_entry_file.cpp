// Writing and reading the JSON entry file. A well-formed file in the form
// the writer gives goes the fast way (json_plain_file); any other file is
// read from the event stream of the other library, which stops at the
// first fault and names it (with the line and column of a syntax error).
#include "files/json_entry_file.h"

#include "files/binary_file.h"
#include "files/json_entry_fields.h"
#include "files/json_plain_file.h"
#include "model/entry_table.h"
#include "model/front_end.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>
#include <vector>

using nlohmann::json;

bool WriteJsonEntries(FILE* stream) {
    if (std::fprintf(stream, "{\n  \"format\": \"%s\",\n  \"version\": %d,\n  \"entries\": [",
                     JsonEntryFormatName, JsonEntryFormatVersion) < 0)
        return false;
    char text[EntryObjectTextSize + 8];
    for (int i = 0; i < Korvane.EntryCount; i++) {
        std::memcpy(text, i == 0 ? "\n    " : ",\n    ", i == 0 ? 5 : 6);
        int n = i == 0 ? 5 : 6;
        n += FormatEntryObject(Korvane.EntryTable[i], 4, text + n);
        if (std::fwrite(text, 1, static_cast<size_t>(n), stream) != static_cast<size_t>(n))
            return false;
    }
    return std::fputs(Korvane.EntryCount > 0 ? "\n  ]\n}\n" : "]\n}\n", stream) >= 0;
}

namespace {

// An entry read whole goes through the intake of every loaded entry; false
// when the table takes no more.
bool TakeEntry(Window* owner, Entry* work, double timeOffset) {
    work->startTime += timeOffset;
    SanitiseLoadedRecord(work);
    return AddLoadedEntry(owner, work) == 0;
}

enum TopKey { NoKey, FormatKey, VersionKey, EntriesKey };

// An open object or array inside the entry being read.
struct OpenLevel {
    EntryFieldPlace place; // a level that takes keys, or a bit list
    std::string name;      // "entries[3]", then the key that opened it ("modeS112")
};

// The reader's state, driven by the library's parse events: its event
// interface is the only way to read without a document. Each value goes
// straight into its field of the working entry. Every event returns false
// to stop the reading, after a message.
struct EntryFileEvents {
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    Window* owner;
    double timeOffset;
    int depth; // 1 inside the outer object, 2 inside the entries array
    TopKey topKey;
    bool formatSeen, versionSeen;
    int index;                   // of the entry being read
    Entry work;                  // the entry being read
    std::vector<OpenLevel> open; // its open levels; empty between entries
    EntryFieldPlace field;       // of the latest key inside it
    std::string fieldName;       // the latest key inside it
    json bits;                   // the numbers of an open bit list

    bool Refuse(const std::string& text) {
        std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, "Bad Entry: %s",
                      text.c_str());
        ShowMessage(owner);
        return false;
    }

    std::string Place() const { return "entries[" + std::to_string(index) + "]"; }

    // The place of the open level, "entries[3].modeS112", made only for a message.
    std::string OpenPath() const {
        std::string path;
        for (const OpenLevel& level : open)
            path += (path.empty() ? "" : ".") + level.name;
        return path;
    }
    std::string FieldPath() const { return OpenPath() + "." + fieldName; }

    bool FinishEntry() {
        index++;
        return TakeEntry(owner, &work, timeOffset);
    }

    // A value for the latest key, or for the open bit list.
    bool EntryValue(const json& value) {
        if (TakesBitList(open.back().place)) {
            if (!value.is_number())
                return Refuse(OpenPath() + "[" + std::to_string(bits.size()) +
                              "]: expected a bit number 0..255");
            bits.push_back(value);
            return true;
        }
        std::string error;
        return ApplyEntryValue(value, field, &error) || Refuse(FieldPath() + error);
    }

    // An object or array opens inside the entry, where the latest key takes
    // one; anywhere else the value is refused as the field's kind says.
    bool OpenInEntry(const json& kind, bool isObject) {
        if (!TakesBitList(open.back().place) &&
            (isObject ? TakesKeys(field) : TakesBitList(field))) {
            open.push_back({field, fieldName});
            if (bits.is_array())
                bits.clear(); // keeps its room for the next list
            else
                bits = json::array();
            return true;
        }
        return EntryValue(kind);
    }

    // A value of the outer object's keys, or where an entry should begin.
    bool TopValue(const json& value) {
        if (depth == 0)
            return Refuse("expected an object with \"format\", \"version\" and \"entries\"");
        if (depth == 2)
            return Refuse(Place() + ": expected an object");
        if (topKey == FormatKey) {
            formatSeen =
                value.is_string() && value.get_ref<const std::string&>() == JsonEntryFormatName;
            return formatSeen || Refuse("format: expected \"korvane-entries\"");
        }
        if (topKey == VersionKey) {
            versionSeen =
                value.is_number_integer() && value.get<int64_t>() == JsonEntryFormatVersion;
            return versionSeen || Refuse("version: expected 1");
        }
        return Refuse("entries: expected an array");
    }

    bool Scalar(const json& value) { return open.empty() ? TopValue(value) : EntryValue(value); }

    bool null() { return Scalar(nullptr); }
    bool boolean(bool v) { return Scalar(v); }
    bool number_integer(number_integer_t v) { return Scalar(v); }
    bool number_unsigned(number_unsigned_t v) { return Scalar(v); }
    bool number_float(number_float_t v, const string_t&) { return Scalar(v); }
    bool string(string_t& v) { return Scalar(json(v)); }
    bool binary(binary_t&) { return Scalar(nullptr); }

    bool start_object(std::size_t) {
        if (!open.empty())
            return OpenInEntry(json::object(), true);
        if (depth == 0) {
            depth = 1;
            return true;
        }
        if (depth != 2)
            return TopValue(json::object());
        work = Korvane.DefaultEntry;
        open.push_back({EntryLevel(&work), Place()});
        return true;
    }

    bool end_object() {
        if (open.empty()) {
            depth = 0;
            return true;
        }
        open.pop_back();
        return !open.empty() || FinishEntry();
    }

    bool start_array(std::size_t) {
        if (!open.empty())
            return OpenInEntry(json::array(), false);
        if (depth != 1 || topKey != EntriesKey)
            return TopValue(json::array());
        if (!formatSeen || !versionSeen)
            return Refuse("entries: expected \"format\" and \"version\" before the entries");
        depth = 2;
        return true;
    }

    bool end_array() {
        if (open.empty()) {
            depth = 1;
            return true;
        }
        std::string error;
        if (!ApplyEntryValue(bits, open.back().place, &error))
            return Refuse(OpenPath() + error);
        open.pop_back();
        return true;
    }

    bool key(string_t& k) {
        if (!open.empty()) {
            fieldName = k; // a copy leaves the library its buffer
            return FindEntryField(open.back().place, fieldName, &field) ||
                   Refuse(FieldPath() + ": unknown key");
        }
        topKey = k == "format"    ? FormatKey
                 : k == "version" ? VersionKey
                 : k == "entries" ? EntriesKey
                                  : NoKey;
        return topKey != NoKey || Refuse(k + ": unknown key");
    }

    // The library's text names the line and column: "parse error at line 3,
    // column 7: syntax error while parsing ...".
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        const char* text = e.what();
        const char* at = std::strstr(text, "parse error at ");
        return Refuse(at != nullptr ? at + std::strlen("parse error at ") : text);
    }
};

// The whole stream as text, with room after it for the fast parser's
// look-ahead; a file is read straight into it, a pipe in pieces.
std::string ReadAll(FILE* stream) {
    std::string text;
    long start = std::ftell(stream);
    if (start >= 0 && std::fseek(stream, 0, SEEK_END) == 0) {
        long end = std::ftell(stream);
        std::fseek(stream, start, SEEK_SET);
        if (end > start) {
            size_t size = static_cast<size_t>(end - start);
            text.reserve(size + JsonParserPadding);
            text.resize(size);
            text.resize(std::fread(&text[0], 1, size, stream));
        }
    }
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, stream)) > 0)
        text.append(chunk, n);
    return text;
}

} // namespace

void ReadJsonEntries(Window* owner, FILE* stream, double timeOffset) {
    std::string text = ReadAll(stream);
    std::vector<Entry> entries;
    if (ReadPlainJsonEntries(text, &entries)) {
        for (Entry& e : entries)
            if (!TakeEntry(owner, &e, timeOffset))
                return;
        return;
    }
    EntryFileEvents events = {};
    events.owner = owner;
    events.timeOffset = timeOffset;
    if (!json::sax_parse(text.data(), text.data() + text.size(), &events))
        return;
    if (!events.formatSeen)
        events.Refuse("format: expected \"korvane-entries\"");
    else if (!events.versionSeen)
        events.Refuse("version: expected 1");
}
