// The value of a number as its text gives it.
#include "files/json_scalar.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

JsonScalar OtherScalar() {
    return {JsonScalar::Other, 0, 0, 0.0, {}};
}

JsonScalar TextScalar(std::string_view text) {
    JsonScalar v = OtherScalar();
    v.kind = JsonScalar::Text;
    v.s = text;
    return v;
}

// The parser has checked the number's form: an optional minus, digits, an
// optional fraction and exponent.
JsonScalar NumberScalar(std::string_view text) {
    JsonScalar v = OtherScalar();
    v.s = text;
    const char* first = text.data();
    const char* last = first + text.size();
    bool whole = true;
    for (char c : text)
        whole = whole && c != '.' && c != 'e' && c != 'E';
    if (whole && text[0] != '-' && std::from_chars(first, last, v.u).ec == std::errc()) {
        v.kind = JsonScalar::Unsigned;
        return v;
    }
    if (whole && std::from_chars(first, last, v.i).ec == std::errc()) {
        v.kind = v.i < 0 ? JsonScalar::Integer : JsonScalar::Unsigned;
        v.u = static_cast<uint64_t>(v.i);
        return v;
    }
    v.kind = JsonScalar::Real;
    if (std::from_chars(first, last, v.x).ec == std::errc())
        return v;
    // Out of range: too small a number is zero (or the nearest subnormal), as
    // strtod reads it; too large a one has no double.
    v.x = std::strtod(std::string(text).c_str(), nullptr);
    if (std::isinf(v.x))
        v.kind = JsonScalar::Huge;
    return v;
}
