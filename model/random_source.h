// The program's one pseudo-random generator, Korvane.Generator.
#pragma once

#include "model/session.h"

// Seeds the generator; InitialiseModel seeds it with the time in seconds.
void SeedRandom(unsigned seed);

constexpr int RandomRange = 1 << 15; // NextRandom gives 0 .. RandomRange - 1, the low 15 bits

// Next result, 0 .. RandomRange - 1; inline, as a batch draws several per entry.
inline int NextRandom() {
    return static_cast<int>(Korvane.Generator() & (RandomRange - 1));
}
