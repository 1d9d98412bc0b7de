// The fast way through a JSON entry file: a well-formed file in the plain
// form the writer gives (the outer object's keys, then entries whose keys
// and values all fit), parsed whole by a parser made for speed. Any other
// file is left to the reader of parse events, which names its fault.
#pragma once

#include "model/entry.h"

#include <cstddef>
#include <string>
#include <vector>

// Bytes the parser may read past the end of the text: a text with this much
// room left in its capacity is parsed where it is, any other one is copied.
constexpr size_t JsonParserPadding = 64;

// The entries of the text, each read over DefaultEntry; false, with entries
// in no defined state, when the text is not well-formed JSON in the plain
// form.
bool ReadPlainJsonEntries(const std::string& text, std::vector<Entry>* entries);
