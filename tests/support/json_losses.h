// What the JSON form of an entry leaves out, for the checks that compare a
// table with the one its JSON form loads to (the file tests and the fuzz
// target of the binary reader).
#pragma once

#include "model/entry.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

// Clears the bytes after each string's end and the reserved bytes, and makes
// every NaN the plain one: what an entry keeps when read from its JSON form.
inline void DropJsonLosses(Entry* e) {
    for (auto [s, size] : {std::pair<char*, size_t>{e->modeS112.data, sizeof e->modeS112.data},
                           {e->modeS112.mask, sizeof e->modeS112.mask},
                           {e->modeS56.data, sizeof e->modeS56.data},
                           {e->modeS56.mask, sizeof e->modeS56.mask}}) {
        size_t n = strnlen(s, size);
        std::memset(s + n, 0, size - n);
    }
    for (VariedValue* v : {&e->spacing, &e->amplitude, &e->width}) {
        std::memset(v->reserved, 0, sizeof v->reserved);
        for (double* x : {&v->value, &v->min, &v->max, &v->step})
            if (std::isnan(*x))
                *x = std::numeric_limits<double>::quiet_NaN();
    }
    if (std::isnan(e->startTime))
        e->startTime = std::numeric_limits<double>::quiet_NaN();
}
