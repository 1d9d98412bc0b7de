// The full table of the benchmarks: 36000 entries as Create Entries makes
// them, the same every time.
#pragma once

// A full table made as Create Entries makes it: one batch of each type,
// each 160 us apart and the four batches 40 us apart from one another.
void CreateFullTable();
