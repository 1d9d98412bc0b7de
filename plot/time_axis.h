// Round tick values for a time axis in microseconds and their labels in
// us, ms or s, so that a picture of the timeline reads like a ruler.
#pragma once

constexpr int TickLabelSize = 32; // buffer for one label

// The smallest step of the form 1, 2 or 5 times a power of ten (us) that puts
// at most `most` steps into span (us); span and most must be positive.
double TickStep(double span, int most);

// The unit every label of one axis is written in.
struct TickUnit {
    double size;      // us per unit: 1, 1e3 or 1e6
    const char* name; // "us", "ms" or "s"
    int decimals;     // that show every multiple of the step
};

// Seconds when the largest value on the axis (us, magnitude) reaches a second
// and the step a millisecond; milliseconds when it reaches a millisecond and
// the step a microsecond; else microseconds.
TickUnit ChooseTickUnit(double largest, double step);

// The label of the tick at value (us): "1.5 ms", "250 us", "0 s".
void FormatTickLabel(char text[TickLabelSize], double value, const TickUnit& unit);
