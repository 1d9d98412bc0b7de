// Complex Gaussian noise for a render, block by block: each block's noise
// comes from the render's key and the block's number alone, so a block
// gets the same noise whichever thread renders it, and the noise is the
// same on every machine and library.
#pragma once

#include <cstdint>

// Adds noise of standard deviation sigma to each component of the count
// samples of block number block.
void AddBlockNoise(uint64_t key, long long block, double sigma, double* i, double* q, int count);
