// Options of the command line that take a number within a range.
#pragma once

struct NumberOption {
    const char* name;
    double low, high;
    bool whole; // only whole numbers
    double* value;
};

// Sets *o.value from the whole text when it is a number within the option's
// range; false (and nothing set) otherwise, or for no text.
bool ParseNumber(const NumberOption& o, const char* text);
// The option of options[0 .. count-1] named arg, or null.
const NumberOption* FindNumberOption(const NumberOption* options, int count, const char* arg);
