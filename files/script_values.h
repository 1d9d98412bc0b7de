// Reading the values of a scenario script, each with a message that names
// its place ("Bad Script: steps[0].traffic.aircraft[1].alt: expected ...")
// and the warning when a value is held to its limit. Every step of create
// reads its settings through these.
#pragma once

#include "files/json_value.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// The place of a key or item below where: "steps[2]" and "create" give
// "steps[2].create", "steps[0].traffic.aircraft" and 1 give "...aircraft[1]".
std::string KeyPlace(const std::string& where, const std::string& key);
std::string ItemPlace(const std::string& where, size_t index);

// Shows "Bad Script: WHERE: WHAT" and returns false.
bool BadScript(const std::string& where, const std::string& what);

// Warns "WHERE: WHAT" through the front end: not a failure.
void ScriptWarning(const std::string& where, const std::string& what);

// Warns "WHERE: 1e+300 held to 6000000000" when the rule that stored a value
// moved it by more than half its grid (or it was not a number): held to a
// limit, not rounded.
void WarnIfHeld(const std::string& where, double given, double held, double grid);

// An object whose keys are all among keys; else the message (expected, when
// v is no object: "expected an object with \"entry\" and \"to\"").
bool ReadScriptObject(const JsonValue& v, const std::string& where,
                      std::initializer_list<const char*> keys, const std::string& expected);

// The value as a number, a whole number within lower..upper, or a string.
// False after the message: expected when it is of another kind or out of
// the range, "1e999 is beyond the range of a number" for a number no
// double holds.
bool ReadScriptNumber(const JsonValue& v, const std::string& where, const std::string& expected,
                      double* out);
bool ReadScriptWhole(const JsonValue& v, const std::string& where, int64_t lower, int64_t upper,
                     const std::string& expected, int64_t* out);
bool ReadScriptString(const JsonValue& v, const std::string& where, const std::string& expected,
                      std::string* out);

// The same for a key of an object, at KeyPlace(where, key): a key that is
// not there gets the expected message too.
bool ScriptNumberAt(const JsonValue& object, const char* key, const std::string& where,
                    const std::string& expected, double* out);
bool ScriptWholeAt(const JsonValue& object, const char* key, const std::string& where,
                   int64_t lower, int64_t upper, const std::string& expected, int64_t* out);
bool ScriptStringAt(const JsonValue& object, const char* key, const std::string& where,
                    const std::string& expected, std::string* out);
