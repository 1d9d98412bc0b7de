// Options that take a number: the whole text must be one, within range.
#include "cli/cli_number_option.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Finds a number option by its exact name, and stores a parsed value only after every check has
// passed.
bool ParseNumber(const NumberOption& o, const char* text) {
    if (text == nullptr || text[0] == '\0')
        return false;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // The range test is negated so that "nan", which strtod accepts, fails: comparisons with NaN
    // are false.
    if (*end != '\0' || !(v >= o.low && v <= o.high) || (o.whole && v != std::floor(v)))
        return false;
    *o.value = v;
    return true;
}

const NumberOption* FindNumberOption(const NumberOption* options, int count, const char* arg) {
    for (int k = 0; k < count; k++)
        if (std::strcmp(arg, options[k].name) == 0)
            return &options[k];
    return nullptr;
}
