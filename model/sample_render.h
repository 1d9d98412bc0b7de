// Software playback of the ordered table: complex baseband samples of the
// sum of all channels, block by block, with constant memory whatever the
// length of the scenario.
#pragma once

#include "model/entry.h"

struct RenderSettings {
    double rate;      // samples per second
    double fullScale; // dBm of a transmission whose amplitude is full scale
    bool noise;       // add complex Gaussian noise
    double noiseDbm;  // dBm of the noise power (both components together), when noise is set
    double lead;      // us of silence before time 0 and after the last transmission ends
};

constexpr int RenderBlockSamples = 16384;

// A transmission on the air in the current block.
struct ActiveTransmission {
    const Entry* entry;
    double start; // samples from the first output sample
    double end;   // samples from the first output sample, where its air time ends
    double i, q;  // linear amplitude times (cos, sin) of its carrier phase; 1 = full scale
};

struct SampleRender {
    RenderSettings settings;
    double samplesPerUs;
    double noiseSigma;      // standard deviation of each component, full scale = 1
    long long totalSamples; // samples the whole render gives
    long long done;         // samples given so far
    int nextEntry;          // index in the table of the next transmission to go on the air
    int activeCount;
    ActiveTransmission active[MaxEntries];
    int count;                    // samples in the current block
    double i[RenderBlockSamples]; // in-phase component of the current block, full scale = 1
    double q[RenderBlockSamples]; // quadrature component
};

// Starts a render of EntryTable[0 .. EntryCount-1], which must be in
// start-time order. Carrier phases and noise are drawn from the program's
// generator, which the caller seeds.
void BeginRender(SampleRender* r, const RenderSettings* s);

// Computes the next block into r->i and r->q and returns its sample count
// (also in r->count); 0 once every sample was given.
int RenderNextBlock(SampleRender* r);

// Linear amplitude of a level relative to full scale: 10^((dBm - fullScale) / 20).
double LinearAmplitude(double dBm, double fullScale);
