// Value limits and grids, random draws and the stepping of varied values and
// ATCRBS codes across a batch.
#pragma once

#include "model/entry.h"

constexpr double MaxTime = 6000000000.0; // us
constexpr double TimeGrid = 0.025;       // us
constexpr double LevelGrid = 0.5;        // dB

// x rounded to the nearest multiple of q, halves away from zero; 0 for a
// non-finite x.
double RoundToStep(double x, double q);

double NormalizeLevel(double x);     // -95 .. 0 dBm, 0.5 dB grid; NaN gives -95
double NormalizeWidth(double x);     // 0.1 .. 1600 us, 0.025 us grid; NaN gives 0.1
double NormalizeTime(double x);      // 0 .. 6e9 us, 0.025 us grid; NaN gives 0
double NormalizeLevelStep(double x); // 0 .. 95 dB, 0.5 dB grid; NaN gives 0

double DrawUniform(double lower, double upper, double q);
int DrawPreamble();
int DrawCode(int code, int mask);
int StepCode(int code, int mask, bool up);
void StepValue(VariedValue* block);
void AdvanceStart(Entry* entryTemplate);
