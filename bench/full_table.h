// The full table of the benchmarks: 36000 entries as Create Entries makes
// them, the same every time.
#pragma once

// A full table made as Create Entries makes it: one batch of each type,
// each 160 us apart and the four batches 40 us apart from one another.
void CreateFullTable();

constexpr double DenseSpacing = 25.0; // us between starts: up to six on the air at once

// 36000 entries of all four types, spacing (us) apart at levels down to
// -40 dBm, put through the playback file for three chassis as render does;
// false when they do not fit.
bool FillPlayedTable(double spacing);
