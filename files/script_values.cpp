// The values of a script and the messages about them.
#include "files/script_values.h"

#include "files/json_entry_fields.h"
#include "model/front_end.h"
#include "model/refuse.h"

#include <cmath>
#include <cstdio>

// Reads script values out of parsed JSON and words the messages about them. The At functions look
// up a key and pass its value, with its full place, to the matching ReadScript function, which
// fills *out and returns true or ends in BadScript. Places grow on the way down through KeyPlace
// and ItemPlace, so a message can name a deeply nested value.
std::string KeyPlace(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

std::string ItemPlace(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

bool BadScript(const std::string& where, const std::string& what) {
    return Refuse("Bad Script: %s", (where + ": " + what).c_str());
}

void ScriptWarning(const std::string& where, const std::string& what) {
    ShowWarning((where + ": " + what).c_str());
}

void WarnIfHeld(const std::string& where, double given, double held, double grid) {
    // The comparison is negated so that a NaN difference warns too, as when both values are the
    // same infinity. With a grid of 1, 10.4 stored as 10 differs by 0.4 and stays silent; a
    // difference of exactly half the grid is silent as well.
    if (std::isnan(given) || !(std::fabs(held - given) <= grid / 2))
        ScriptWarning(where, JsonNumberText(given) + " held to " + JsonNumberText(held));
}

// Stops at the first key outside the list. A listed key that is missing passes here and is refused
// only when a reader asks for it.
bool ReadScriptObject(const JsonValue& v, const std::string& where,
                      std::initializer_list<const char*> keys, const std::string& expected) {
    if (v.kind != JsonValue::Object)
        return BadScript(where, expected);
    for (const std::string& key : v.keys) {
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        if (!known)
            return BadScript(KeyPlace(where, key), "unknown key");
    }
    return true;
}

// A number no double holds gets its own words.
static bool NotHuge(const JsonScalar& s, const std::string& where) {
    return s.kind != JsonScalar::Huge ||
           BadScript(where, std::string(s.s) + " is beyond the range of a number");
}

bool ReadScriptNumber(const JsonValue& v, const std::string& where, const std::string& expected,
                      double* out) {
    JsonScalar s = ScalarOf(v);
    if (!NotHuge(s, where))
        return false;
    return NumberValue(s, out) || BadScript(where, expected);
}

bool ReadScriptWhole(const JsonValue& v, const std::string& where, int64_t lower, int64_t upper,
                     const std::string& expected, int64_t* out) {
    JsonScalar s = ScalarOf(v);
    if (!NotHuge(s, where))
        return false;
    // upper >= 0 has to be tested first: cast to uint64_t, an upper of -1 would become 2^64 - 1
    // and pass any s.u. Once s.u is known to be at most upper it fits int64_t, so the cast before
    // the comparison with lower keeps its value.
    bool inside = s.kind == JsonScalar::Unsigned
                      ? upper >= 0 && s.u <= static_cast<uint64_t>(upper) &&
                            static_cast<int64_t>(s.u) >= lower
                      : s.kind == JsonScalar::Integer && s.i >= lower && s.i <= upper;
    if (!inside)
        return BadScript(where, expected);
    *out = s.kind == JsonScalar::Unsigned ? static_cast<int64_t>(s.u) : s.i;
    return true;
}

bool ReadScriptString(const JsonValue& v, const std::string& where, const std::string& expected,
                      std::string* out) {
    if (v.kind != JsonValue::String)
        return BadScript(where, expected);
    *out = v.text;
    return true;
}

// The value of key, or a stand-in that no reader takes.
static const JsonValue& ValueAt(const JsonValue& object, const char* key) {
    // Static because it is returned by reference and has to outlive the call.
    static const JsonValue Absent = {JsonValue::Other, {}, {}, {}};
    const JsonValue* v = FindMember(object, key);
    return v != nullptr ? *v : Absent;
}

bool ScriptNumberAt(const JsonValue& object, const char* key, const std::string& where,
                    const std::string& expected, double* out) {
    return ReadScriptNumber(ValueAt(object, key), KeyPlace(where, key), expected, out);
}

bool ScriptWholeAt(const JsonValue& object, const char* key, const std::string& where,
                   int64_t lower, int64_t upper, const std::string& expected, int64_t* out) {
    return ReadScriptWhole(ValueAt(object, key), KeyPlace(where, key), lower, upper, expected, out);
}

bool ScriptStringAt(const JsonValue& object, const char* key, const std::string& where,
                    const std::string& expected, std::string* out) {
    return ReadScriptString(ValueAt(object, key), KeyPlace(where, key), expected, out);
}
