// The program's one pseudo-random generator, Korvane.Generator.
#pragma once

// Seeds the generator; InitialiseModel seeds it with the time in seconds.
void SeedRandom(unsigned seed);

// Next result, 0 .. 32767.
int NextRandom();
