// The receiving side of the signal model: the Mode S replies and ATCRBS codes
// in a capture of complex samples, found from the magnitudes of the samples
// alone (a real capture's carrier drifts by its frequency offset, so its phase
// tells nothing), by fits of the rectangular pulses of the signal model to
// them. A capture streams through in blocks; memory stays the same whatever
// its length.
#pragma once

#include "model/enum_tables.h"
#include "model/mode_s.h"
#include "render/sample_format.h"

#include <vector>

// Rates below this cannot tell the two halves of a Mode S bit apart.
constexpr double MinDemodulatorRate = 2e6; // samples per second

// One reply found in a capture.
struct Detection {
    int type;     // ModeS56, ModeS112 or Atcrbs
    double time;  // us after the capture's start of its first pulse's leading edge
    double level; // dB relative to full scale of its pulses' amplitude
    // Mode S: the bits received as hex digits, upper case; empty for ATCRBS.
    char hex[ModeS112Digits + 1];
    // Mode S: the parity field less the parity computed from the bits before
    // it: 0 when the parity is right, else the address a reply with the
    // address overlaid on its parity carries.
    unsigned remainder;
    int code; // ATCRBS: the code, octal digits A B C D in bits 11-9, 8-6, 5-3, 2-0
};

struct Demodulator {
    double rate;                  // samples per second, at least MinDemodulatorRate
    double slot;                  // samples in 0.5 us
    std::vector<float> magnitude; // of samples first .. first + size - 1 of the capture
    std::vector<double> sum;      // sum[k]: the magnitudes before local sample k
    long long first;              // capture sample number of magnitude[0]
    long long next[2];            // the first capture sample not yet looked at as the start
                                  // of a Mode S reply, and of an ATCRBS reply
    float floor;                  // full scale = 1: the noise's level, for the thresholds
    float peak;                   // full scale = 1: the block's strongest magnitude
    long long samples;            // taken so far
    std::vector<double> marks;    // of each sample: positive where a reply may start
    std::vector<Detection> found; // in time order once finished
};

// Starts a demodulator of a capture at rate samples per second (at least MinDemodulatorRate).
void BeginDemodulator(Demodulator* d, double rate);
// Takes the capture's next count magnitudes (full scale = 1) and appends the
// replies found to d->found; a reply that may still run on into samples to
// come is looked at in a later call.
void DemodulateMagnitudes(Demodulator* d, const float* magnitudes, int count);
// Looks at the samples left at the capture's end.
void FinishDemodulator(Demodulator* d);

// The magnitudes of count samples in format (count * SampleBytes bytes), full scale = 1.
void SampleMagnitudes(SampleFormat format, const unsigned char* in, int count, float* out);

// Takes the capture's next count samples in format (count * SampleBytes
// bytes), as DemodulateMagnitudes takes their magnitudes.
void DemodulateSamples(Demodulator* d, SampleFormat format, const unsigned char* in,
                       long long count);

// Shorter than this no reply fits: the air time of a Mode S 56 reply.
constexpr double ShortestCapture = ModeS56AirTime; // us

// Unless the capture taken holds ShortestCapture, shows "the capture is too
// short: ..." with its samples, length and rate, and returns false.
bool CaptureLongEnough(const Demodulator* d);
