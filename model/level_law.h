// The level a transmission arrives with: a level at a reference range,
// falling 20 dB per decade of range (free space).
#pragma once

struct LevelLaw {
    double dbm;     // dBm at atRange
    double atRange; // NM, > 0
};

// The level at range (NM) on the 0.5 dB grid, clamped at 0 dBm; false when
// it is below -95 dBm (not heard, not made).
bool LevelAtRange(const LevelLaw& law, double range, double* dbm);
