// Which instructions the renderer's loops over samples run with, chosen at
// run time for the processor: each such loop is one body compiled twice,
// for any processor (the portable path) and for AVX2, and both give the
// same bytes (the same operations in the same order, no fused
// multiply-adds), which the tests check against each other.
#pragma once

enum VectorPath {
    PortablePath, // any processor the program is built for
    Avx2Path,     // x86-64 with AVX2
};

// The best path this processor runs.
VectorPath BestVectorPath();
// The path the loops take: the best one unless UseVectorPath chose another.
VectorPath CurrentVectorPath();
// Makes the loops take path, or the best one if this processor cannot run it.
void UseVectorPath(VectorPath path);

#if defined(__GNUC__) && defined(__x86_64__)
#define KORVANE_AVX2_CLONE __attribute__((target("avx2")))
#else
#define KORVANE_AVX2_CLONE
#endif

// A body compiled into each path's function, where it is called.
#if defined(__GNUC__)
#define KORVANE_VECTOR_BODY __attribute__((always_inline)) inline
#else
#define KORVANE_VECTOR_BODY inline
#endif
