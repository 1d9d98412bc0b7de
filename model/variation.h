// Value limits and grids, random draws and the stepping of varied values and
// ATCRBS codes across a batch.
#pragma once

#include "model/entry.h"

constexpr double MaxTime = 6000000000.0; // us: the latest start an entry holds
constexpr double TimeGrid = 0.025;       // us: the grid of start times and pulse widths
constexpr double MinWidth = 0.1;         // us: the narrowest pulse
constexpr double MaxWidth = 1600.0;      // us: the widest pulse
constexpr double MinLevel = -95.0;       // dBm: the faintest amplitude
constexpr double MaxLevel = 0.0;         // dBm: the strongest amplitude
constexpr double LevelGrid = 0.5;        // dB
// The levels of the amplitude grid, MaxLevel down to MinLevel.
constexpr int LevelSteps = static_cast<int>((MaxLevel - MinLevel) / LevelGrid) + 1;
static_assert(LevelSteps == 191, "0 to -95 dBm in 0.5 dB");

// x rounded to the nearest multiple of q, halves away from zero; 0 for a
// non-finite x.
double RoundToStep(double x, double q);

double NormalizeLevel(double x);     // MinLevel .. MaxLevel, LevelGrid; NaN gives MinLevel
double NormalizeWidth(double x);     // MinWidth .. MaxWidth, TimeGrid; NaN gives MinWidth
double NormalizeTime(double x);      // 0 .. MaxTime, TimeGrid; NaN gives 0
double NormalizeLevelStep(double x); // 0 .. MaxLevel - MinLevel, LevelGrid; NaN gives 0

double DrawUniform(double lower, double upper, double q);
int DrawPreamble();
int DrawCode(int code, int mask);
int StepCode(int code, int mask, bool up);
void StepValue(VariedValue* block);
void AdvanceStart(Entry* entryTemplate);
