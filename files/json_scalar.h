// A JSON value that is not an object or array, as every reader of ours
// takes it from the parser or from a held tree.
#pragma once

#include <cstdint>
#include <string_view>

// A value that is not an object or array: a whole number (unsigned when not
// negative), a real, a number beyond the range of a double, a string, or
// something else (true, false, null).
struct JsonScalar {
    enum Kind { Unsigned, Integer, Real, Huge, Text, Other } kind;
    uint64_t u;
    int64_t i;
    double x;
    std::string_view s; // a string's bytes, or a number's text as written
};

// True for a number a double holds: a whole number or a real.
inline bool IsNumber(const JsonScalar& v) {
    return v.kind == JsonScalar::Unsigned || v.kind == JsonScalar::Integer ||
           v.kind == JsonScalar::Real;
}

// The value of a number a double holds; false (and *out untouched) for any
// other scalar.
inline bool NumberValue(const JsonScalar& v, double* out) {
    if (!IsNumber(v))
        return false;
    *out = v.kind == JsonScalar::Unsigned  ? static_cast<double>(v.u)
           : v.kind == JsonScalar::Integer ? static_cast<double>(v.i)
                                           : v.x;
    return true;
}

JsonScalar NumberScalar(std::string_view text);
JsonScalar TextScalar(std::string_view text);
JsonScalar OtherScalar();
