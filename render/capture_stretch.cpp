// Sums of sample magnitudes over rectangular pulses placed between sample
// boundaries: the parts of the first and last sample a pulse touches, and
// the whole samples between from the running sums.
#include "render/capture_stretch.h"

#include <cmath>

// The first and the last sample a pulse over [a, b) touches (0 <= a < b):
// truncation is the floor of a place that is not negative.
static inline void SamplesTouched(double a, double b, int* j0, int* j1) {
    *j0 = static_cast<int>(a);
    *j1 = static_cast<int>(b);
    if (*j1 == b)
        --*j1;
}

double PulseArea(const CaptureStretch& c, double a, double b) {
    int j0, j1;
    SamplesTouched(a, b, &j0, &j1);
    if (j1 <= j0)
        return (b - a) * c.m[j0];
    return (j0 + 1 - a) * c.m[j0] + (c.sum[j1] - c.sum[j0 + 1]) + (b - j1) * c.m[j1];
}

double PulseSquares(double a, double b) {
    int j0, j1;
    SamplesTouched(a, b, &j0, &j1);
    if (j1 <= j0)
        return (b - a) * (b - a);
    return (j0 + 1 - a) * (j0 + 1 - a) + (j1 - j0 - 1) + (b - j1) * (b - j1);
}

SampleWindow WindowOf(double perUs, double from, double to) {
    int a = static_cast<int>(std::lround(from * perUs)),
        b = static_cast<int>(std::lround(to * perUs));
    if (b <= a)
        b = a + 1;
    return {a, b, 1.0 / (b - a)};
}

// Steps of the first search for the best place, per sample, and the finest
// step of the search after it.
constexpr int PlaceSteps = 4;
constexpr double FinestStep = 1.0 / 128;

double BestPlace(const CaptureStretch& c, int k, FitScore score) {
    double best = -1.0, t0 = -1.0;
    for (int s = -PlaceSteps; s <= PlaceSteps; s++) { // a sample either way
        double t = k + static_cast<double>(s) / PlaceSteps;
        double fit = t >= 0.0 ? score(c, t) : -1.0;
        if (fit > best) {
            best = fit;
            t0 = t;
        }
    }
    // Near its top the fit is a smooth hill: halve the step from the best step.
    for (double step = 0.5 / PlaceSteps; t0 >= 1.0 && step >= FinestStep; step /= 2) {
        double low = score(c, t0 - step), high = score(c, t0 + step);
        if (low > best && low >= high) {
            t0 -= step;
            best = low;
        } else if (high > best) {
            t0 += step;
            best = high;
        }
    }
    return t0;
}
