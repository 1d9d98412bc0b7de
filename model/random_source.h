// The program's one pseudo-random generator. std::mt19937 is used because
// the standard fixes its sequence, so a seeded scenario is the same on every
// platform.
#pragma once

// Seeds the generator; InitialiseModel seeds it with the time in seconds.
void SeedRandom(unsigned seed);

// Next result, 0 .. 32767.
int NextRandom();
