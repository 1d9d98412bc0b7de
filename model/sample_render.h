// Software playback of the ordered table: complex baseband samples of the
// sum of all channels, block by block, with constant memory whatever the
// length of the scenario.
#pragma once

#include "model/entry.h"

struct RenderSettings {
    double rate;      // samples per second, up to MaxRenderRate
    double fullScale; // dBm of a transmission whose amplitude is full scale
    bool noise;       // add complex Gaussian noise
    double noiseDbm;  // dBm of the noise power (both components together), when noise is set
    double lead;      // us of silence before time 0 and after the last transmission ends
};

constexpr double MaxRenderRate = 1e8; // samples per second
constexpr int RenderBlockSamples = 16384;
constexpr int RenderRingSamples = 1 << 18; // a block and the longest transmission after it
// Which transmissions reach a stretch of samples is kept a chunk at a time.
constexpr int RenderChunkSamples = 256;
constexpr int RenderBlockChunks = RenderBlockSamples / RenderChunkSamples;
constexpr int RenderRingChunks = RenderRingSamples / RenderChunkSamples;

// The longest transmission (a 1600 us pulse) at the highest rate, started in
// the last sample of a block, still ends inside the ring.
static_assert(RenderBlockSamples + 1600.0 * MaxRenderRate * 1e-6 + 2 <= RenderRingSamples,
              "render ring too short");

struct SampleChange {
    double i, q; // full scale = 1
};

struct SampleRender {
    RenderSettings settings;
    double samplesPerUs;
    double noiseSigma;      // standard deviation of each component, full scale = 1
    long long totalSamples; // samples the whole render gives
    long long done;         // samples given so far
    int nextEntry;          // index in the table of the next transmission to go on the air
    double levelI, levelQ;  // the sum of the changes so far: the last sample given
    // How much each coming sample differs from the one before, by sample
    // number modulo the ring's length: every transmission adds its pulse
    // edges here once, when it goes on the air. Only the first ringMask + 1
    // places are used: as few as the longest transmission needs, so that
    // they stay in the processor's cache.
    SampleChange change[RenderRingSamples];
    int ringMask;
    // The sum of the amplitudes of the transmissions that reach each chunk of
    // the ring (0: none does), by chunk number modulo the ring's chunks.
    double reach[RenderRingChunks];
    int count; // samples in the current block
    // A bound of the magnitude of I and Q in each chunk of the block, full
    // scale = 1: 0 when no transmission reaches it (all zero), HUGE_VAL with noise.
    double peak[RenderBlockChunks];
    double i[RenderBlockSamples]; // in-phase component of the current block, full scale = 1
    double q[RenderBlockSamples]; // quadrature component
};

// Starts a render of EntryTable[0 .. EntryCount-1], which must be in
// start-time order, at a rate of at most MaxRenderRate. Carrier phases and
// noise are drawn from the program's generator, which the caller seeds.
void BeginRender(SampleRender* r, const RenderSettings* s);

// Computes the next block into r->i and r->q and returns its sample count
// (also in r->count); 0 once every sample was given.
int RenderNextBlock(SampleRender* r);

// Linear amplitude of a level relative to full scale: 10^((dBm - fullScale) / 20).
double LinearAmplitude(double dBm, double fullScale);
