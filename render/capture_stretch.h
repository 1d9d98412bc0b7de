// The samples a demodulator holds, and sums of their magnitudes over
// rectangular pulses that begin and end anywhere between sample boundaries
// (sample j covers the time [j, j + 1) in samples): the matched filter of the
// signal model's pulses.
#pragma once

#include "render/demodulator.h"

// A stretch of whole samples after a start, for the quick scans.
struct SampleWindow {
    int from, to; // samples after the start: from .. to - 1
    double scale; // 1 / (to - from)
};
// The samples nearest to from .. to us after a start, at least one.
SampleWindow WindowOf(double perUs, double from, double to);

constexpr int PreambleWindows = 4, FramingWindows = 5;

struct CaptureStretch {
    const float* m;          // magnitudes, full scale = 1
    const double* sum;       // sum[k]: the magnitudes before sample k
    int size;                // samples held
    long long first;         // capture sample number of m[0]
    double perUs;            // samples per us
    double slot;             // samples per 0.5 us
    double threshold;        // the least mean magnitude of a Mode S pulse taken as one
    double framingThreshold; // of an ATCRBS pulse, which no parity protects: higher
    SampleWindow preamble[PreambleWindows]; // of MarkModeSPreambles
    SampleWindow framing[FramingWindows];   // of MarkAtcrbsFraming
};

// The part of sample j's period inside [a, b).
inline double Overlap(int j, double a, double b) {
    double low = a > j ? a : j, high = b < j + 1 ? b : j + 1;
    return high > low ? high - low : 0.0;
}

// The sum over samples of each one's part inside [a, b) times its magnitude
// (0 <= a <= b <= size): the area of the magnitude under the pulse.
double PulseArea(const CaptureStretch& c, double a, double b);
// The sum of the squares of the samples' parts inside [a, b): the area a
// pulse of amplitude 1 puts under itself, for least-squares amplitudes.
double PulseSquares(double a, double b);

// How well a reply's rectangles placed at t0 (in samples) fit the
// magnitudes: their normalised correlation.
using FitScore = double (*)(const CaptureStretch& c, double t0);
// The place within a sample of k where the fit is best, to 1/128 of a
// sample; negative when there is none in the samples held.
double BestPlace(const CaptureStretch& c, int k, FitScore score);

// The Mode S reply whose preamble begins near sample start (within a sample),
// true when one is found there.
bool DemodulateModeS(const CaptureStretch& c, int start, Detection* reply);
// Marks in marks[0 .. to - from - 1] the samples from .. to - 1 where a
// Mode S preamble may begin (a positive mark: its pulses stand out of the
// gaps around them), by the least margin of its conditions.
void MarkModeSPreambles(const CaptureStretch& c, int from, int to, double* marks);
void PreambleWindowsOf(double perUs, SampleWindow windows[PreambleWindows]);
// The ATCRBS reply whose F1 begins near sample start, true when one is found there.
bool DemodulateAtcrbs(const CaptureStretch& c, int start, Detection* reply);
// Marks the samples where ATCRBS framing pulses may begin, likewise.
void MarkAtcrbsFraming(const CaptureStretch& c, int from, int to, double* marks);
void FramingWindowsOf(double perUs, SampleWindow windows[FramingWindows]);
// Samples a Mode S reply of bits bits or an ATCRBS reply needs from its start, margins included.
int ModeSSpan(const CaptureStretch& c, int bits);
int AtcrbsSpan(const CaptureStretch& c);
