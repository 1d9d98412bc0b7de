// Reading a well-formed JSON entry file in one pass over the parsed
// document. The parser checks the whole text before a value is taken, so
// nothing goes into the table from a file the slow reader would stop in;
// each key and value goes through the same field rules as there.
#include "files/json_plain_file.h"

#include "files/json_entry_fields.h"
#include "model/entry_table.h"

#include <simdjson.h>

static_assert(JsonParserPadding >= simdjson::SIMDJSON_PADDING, "the parser reads further");

namespace {

using simdjson::dom::element;

bool ReadEntries(element e, std::vector<Entry>* entries) {
    simdjson::dom::array list;
    if (e.get_array().get(list) != simdjson::SUCCESS)
        return false;
    entries->reserve(entries->size() + list.size());
    for (element item : list) {
        entries->push_back(Korvane.DefaultEntry);
        if (!ReadEntryElement(item, &entries->back()))
            return false;
    }
    return true;
}

} // namespace

bool ReadPlainJsonEntries(const std::string& text, std::vector<Entry>* entries) {
    // Its buffers are sized for this file and go with it: a command reads
    // one file, and 90 MB kept for a next one would only weigh.
    simdjson::dom::parser parser;
    element document;
    bool padded = text.capacity() - text.size() >= JsonParserPadding;
    simdjson::dom::object top;
    if (parser.parse(text.data(), text.size(), !padded).get(document) != simdjson::SUCCESS ||
        document.get_object().get(top) != simdjson::SUCCESS)
        return false;
    // The outer keys as the slow reader takes them: "entries" only after
    // a right "format" and "version".
    bool formatSeen = false, versionSeen = false;
    for (simdjson::dom::key_value_pair item : top) {
        bool read;
        if (item.key == "format")
            read = formatSeen = item.value.is_string() &&
                                item.value.get_string().value_unsafe() == JsonEntryFormatName;
        else if (item.key == "version")
            read = versionSeen = item.value.is_int64() &&
                                 item.value.get_int64().value_unsafe() == JsonEntryFormatVersion;
        else
            read = item.key == "entries" && formatSeen && versionSeen &&
                   ReadEntries(item.value, entries);
        if (!read)
            return false;
    }
    return formatSeen && versionSeen;
}
