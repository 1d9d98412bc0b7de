// The program's one pseudo-random generator.
#include "model/random_source.h"

#include <random>

static std::mt19937 Generator;

void SeedRandom(unsigned seed) {
    Generator.seed(seed);
}

int NextRandom() {
    return static_cast<int>(Generator() & 0x7FFF);
}
