// The program's one pseudo-random generator.
#include "model/random_source.h"

#include "model/session.h"

void SeedRandom(unsigned seed) {
    Korvane.Generator.seed(seed);
}
