// The program's one pseudo-random generator, Korvane.Generator.
#pragma once

// Seeds the generator; InitialiseModel seeds it with the time in seconds.
void SeedRandom(unsigned seed);

constexpr int RandomRange = 1 << 15; // NextRandom gives 0 .. RandomRange - 1, the low 15 bits

// Next result, 0 .. RandomRange - 1.
int NextRandom();
