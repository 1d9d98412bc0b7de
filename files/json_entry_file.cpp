// Writing and reading the JSON entry file. The reader takes the parse
// events one by one, each value straight into its field of the entry being
// read; it stops at the first fault and names it (with the line and column
// of a syntax error), keeping the entries read before.
#include "files/json_entry_file.h"

#include "files/binary_file.h"
#include "files/json_entry_fields.h"
#include "files/json_parse.h"
#include "model/entry_table.h"
#include "model/front_end.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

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
    std::string_view name; // the key that opened it ("modeS112"); empty for the entry
};

// The words of the outer object's rules, with the format's name and version.
std::string FormatExpected() {
    return std::string("format: expected \"") + JsonEntryFormatName + "\"";
}
std::string VersionExpected() {
    return "version: expected " + std::to_string(JsonEntryFormatVersion);
}

// The reader's state, driven by the parse events. Every event returns false
// to stop the reading, after a message.
struct EntryFileReader {
    Window* owner;
    double timeOffset;
    int depth; // 1 inside the outer object, 2 inside the entries array
    TopKey topKey;
    bool formatSeen, versionSeen;
    int index;                          // of the entry being read
    Entry work;                         // the entry being read
    std::vector<OpenLevel> open;        // its open levels; empty between entries
    EntryFieldPlace field;              // of the latest key inside it
    std::string_view fieldName;         // the latest key inside it, in the parsed text
    JsonScalar list[ByteListLimit + 1]; // numbers of the open list so far
    size_t listCount;

    bool Refuse(const std::string& text) {
        std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, "Bad Entry: %s",
                      text.c_str());
        ShowMessage(owner);
        return false;
    }

    std::string Place() const { return "entries[" + std::to_string(index) + "]"; }

    // The place of the open level, "entries[3].modeS112", made only for a message.
    std::string OpenPath() const {
        std::string path = Place();
        for (const OpenLevel& level : open)
            if (!level.name.empty())
                path += "." + std::string(level.name);
        return path;
    }
    std::string FieldPath() const { return OpenPath() + "." + std::string(fieldName); }

    bool FinishEntry() {
        index++;
        return TakeEntry(owner, &work, timeOffset);
    }

    // A value for the latest key, or for the open list.
    bool EntryValue(const JsonScalar& value) {
        std::string error;
        if (!TakesList(open.back().place))
            return ApplyEntryValue(value, field, &error) || Refuse(FieldPath() + error);
        bool number = IsNumber(value);
        if (listCount < std::size(list))
            list[listCount] = value;
        listCount++;
        if (number && listCount <= std::size(list))
            return true;
        // An item that is no number, or a list longer than any field takes:
        // refused at once, in the field's words.
        return ApplyEntryList(list, std::min(listCount, std::size(list)), open.back().place,
                              &error) ||
               Refuse(OpenPath() + error);
    }

    // An object or array opens inside the entry, where the latest key takes
    // one; anywhere else the value is refused as the field's kind says.
    bool OpenInEntry(bool object) {
        if (!TakesList(open.back().place) && (object ? TakesKeys(field) : TakesList(field))) {
            open.push_back({field, fieldName});
            listCount = 0;
            return true;
        }
        return EntryValue(OtherScalar());
    }

    // A value of the outer object's keys, or where an entry should begin.
    bool TopValue(const JsonScalar& value) {
        if (depth == 0)
            return Refuse(std::string("expected an object with \"format\", \"version\" and ") +
                          "\"entries\"");
        if (depth == 2)
            return Refuse(Place() + ": expected an object");
        if (topKey == FormatKey) {
            formatSeen = value.kind == JsonScalar::Text && value.s == JsonEntryFormatName;
            return formatSeen || Refuse(FormatExpected());
        }
        if (topKey == VersionKey) {
            versionSeen = value.kind == JsonScalar::Unsigned &&
                          value.u == static_cast<uint64_t>(JsonEntryFormatVersion);
            return versionSeen || Refuse(VersionExpected());
        }
        return Refuse("entries: expected an array");
    }

    bool Scalar(const JsonScalar& value) {
        return open.empty() ? TopValue(value) : EntryValue(value);
    }

    bool Open(bool object) {
        if (!open.empty())
            return OpenInEntry(object);
        if (object && depth == 0) {
            depth = 1;
            return true;
        }
        if (object && depth == 2) {
            work = Korvane.DefaultEntry;
            open.push_back({EntryLevel(&work), {}});
            field = open.back().place;
            return true;
        }
        if (object || depth != 1 || topKey != EntriesKey)
            return TopValue(OtherScalar());
        if (!formatSeen || !versionSeen)
            return Refuse("entries: expected \"format\" and \"version\" before the entries");
        depth = 2;
        return true;
    }

    bool Close() {
        if (open.empty()) {
            depth--;
            return true;
        }
        std::string error;
        if (TakesList(open.back().place) &&
            !ApplyEntryList(list, listCount, open.back().place, &error))
            return Refuse(OpenPath() + error);
        // The key that opened the level is again the latest one.
        field = open.back().place;
        open.pop_back();
        return !open.empty() || FinishEntry();
    }

    bool Key(std::string_view k) {
        if (!open.empty()) {
            fieldName = k;
            return FindEntryField(open.back().place, fieldName, &field) ||
                   Refuse(FieldPath() + ": unknown key");
        }
        topKey = k == "format"    ? FormatKey
                 : k == "version" ? VersionKey
                 : k == "entries" ? EntriesKey
                                  : NoKey;
        return topKey != NoKey || Refuse(std::string(k) + ": unknown key");
    }
};

} // namespace

void ReadJsonEntries(Window* owner, FILE* stream, double timeOffset) {
    std::string text, error;
    EntryFileReader reader = {};
    reader.owner = owner;
    reader.timeOffset = timeOffset;
    if (!ReadJsonInput(stream, &text, &error)) {
        reader.Refuse(error);
        return;
    }
    if (ParseJson(&text, &reader, &error)) {
        if (!reader.formatSeen)
            reader.Refuse(FormatExpected());
        else if (!reader.versionSeen)
            reader.Refuse(VersionExpected());
    } else if (!error.empty()) {
        reader.Refuse(error);
    }
}
