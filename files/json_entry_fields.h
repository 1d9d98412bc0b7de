// An entry as a JSON object: every field of the record by its record name,
// in record order, readable by people (type and modes by name, ATCRBS code
// and mask as four octal digits, bit lists as arrays). The JSON entry file
// writes and reads entries in this form; a script's template step names
// settings in it.
#pragma once

#include "model/entry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

// Longest text FormatEntryObject writes (every string escaped throughout).
constexpr int EntryObjectTextSize = 4096;

// Writes e as one JSON object, a line per record field indented by indent
// spaces, the groups on their line; no line break after the closing brace.
// Returns the length written into out (EntryObjectTextSize bytes).
int FormatEntryObject(const Entry* e, int indent, char* out);

// Sets the fields that object names, leaving the others as they are. False
// on the first key or value that does not fit, with the place (below where,
// the object's own place) and what was expected in error
// ("entries[3].amplitude.value: expected a number").
bool ApplyEntryObject(const nlohmann::json& object, Entry* e, const std::string& where,
                      std::string* error);
