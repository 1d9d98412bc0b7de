// A JSON text held whole as a tree of values, for the scripts: small texts
// whose steps are looked at more than once. Every number keeps the text it
// was written as, so that a reader decides what it may be and a message
// can quote it.
#pragma once

#include "files/json_scalar.h"

#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
    // Other: true, false or null, the word in text.
    enum Kind { Other, Number, String, Array, Object } kind;
    std::string text;              // String: its bytes; Number, Other: its text as written
    std::vector<std::string> keys; // Object: its keys in the order written
    std::vector<JsonValue> items;  // Array: its values; Object: the value of each key
};

// The value of a number, string, true, false or null as the readers take it
// (viewing the value's text).
JsonScalar ScalarOf(const JsonValue& v);

// The value of the last of object's keys that is key (a later key wins, as
// in the entry file); null when there is none or object is not an object.
const JsonValue* FindMember(const JsonValue& object, std::string_view key);

// The text (used up) as one value, nested at most JsonDepthLimit levels; false with
// the place and what is wrong in error. A number beyond the range of a
// double also names the key it was given to ("steps[0].start: line 1,
// column 20: a number beyond the range of a double").
bool ParseJsonValue(std::string* text, JsonValue* out, std::string* error);
