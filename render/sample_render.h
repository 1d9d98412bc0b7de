// Software playback of the ordered table: complex baseband samples of the
// sum of all channels, block by block, with constant memory whatever the
// length of the scenario.
#pragma once

#include "model/entry.h"
#include "model/random_source.h"
#include "model/variation.h"
#include "render/signal_model.h"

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

// The longest transmission (a MaxWidth pulse) at the highest rate, started in
// the last sample of a block, still ends inside the ring.
static_assert(RenderBlockSamples + MaxWidth * MaxRenderRate * 1e-6 + 2 <= RenderRingSamples,
              "render ring too short");

struct SampleSum {
    double i, q; // full scale = 1, a whole number of the render's quanta
};

// The levels of the amplitude grid (0 to -95 dBm) whose amplitudes a render keeps.
constexpr int RenderLevelSteps = LevelSteps;
// A carrier phase of 2 pi k / RandomRange (k a draw of NextRandom) is taken
// as a coarse and a fine part.
constexpr int RenderCoarsePhases = 256;
constexpr int RenderFinePhases = 128;
static_assert(RenderCoarsePhases * RenderFinePhases == RandomRange,
              "every drawn phase is one coarse and one fine part");

struct SampleRender {
    RenderSettings settings;
    double samplesPerUs;
    double noiseSigma; // standard deviation of each component, full scale = 1
    // Every part a pulse adds to a sample is a whole number of quanta (a
    // power of two, full scale = 1), and the largest sum the render can reach
    // is few enough of them that adding the parts in a double is exact: the samples do not depend
    // on the order of the sums, and the silence after a transmission is zero.
    double quantum;
    double roundBias;       // adding and taking it away rounds to whole quanta
    long long totalSamples; // samples the whole render gives
    long long done;         // samples given so far
    int nextEntry;          // index in the table of the next transmission to go on the air
    // The coming samples, by sample number modulo the ring's length: every
    // transmission adds the part of each of its pulses that falls in each
    // sample here once, when it goes on the air.
    // Only the first ringMask + 1 places are used: as few as the longest
    // transmission needs, so that they stay in the processor's cache.
    SampleSum sum[RenderRingSamples];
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
    // Where the pulse edges fall after a transmission's start, in samples:
    // the boundaries of the Mode S slots, and the start and end of the pulse
    // at each ATCRBS position.
    double slotEdge[ModeSMaxSlots + 1];
    double atcrbsEdge[AtcrbsPositions][2];
    double levelAmplitude[RenderLevelSteps];   // of 0, -0.5, .. -95 dBm
    double coarsePhase[RenderCoarsePhases][2]; // cosine and sine of 2 pi k / 256
    double finePhase[RenderFinePhases][2];     // of 2 pi k / 32768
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
