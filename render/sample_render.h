// Software playback of the ordered table: complex baseband samples of the
// sum of all channels, block by block. Every block is computed on its own
// from a plan made when the render begins, so that blocks can be rendered
// on several threads at once and memory stays the same whatever the length
// of the scenario.
#pragma once

#include "model/entry.h"
#include "model/random_source.h"
#include "model/variation.h"
#include "render/signal_model.h"

#include <cstdint>

struct RenderSettings {
    double rate;      // samples per second, up to MaxRenderRate
    double fullScale; // dBm of a transmission whose amplitude is full scale
    bool noise;       // add complex Gaussian noise
    double noiseDbm;  // dBm of the noise power (both components together), when noise is set
    double lead;      // us of silence before time 0 and after the last transmission ends
};

constexpr double MinRenderRate = 1000.0; // samples per second
constexpr double MaxRenderRate = 1e8;    // samples per second
constexpr double RenderLevelBound =
    200.0;                            // dBm either way (full scale, noise): far beyond any receiver
constexpr double MaxRenderLead = 6e9; // us: as long as the longest scenario
// The unit of the work: blocks are rendered apart, and each has noise of its own.
constexpr int RenderBlockSamples = 16384;
// Silence is found, and the need for clipping decided, a chunk at a time.
constexpr int RenderChunkSamples = 256;
constexpr int RenderBlockChunks = RenderBlockSamples / RenderChunkSamples;
// How far past its start a transmission adds to samples: the longest (a
// MaxWidth pulse) at the highest rate, and the sample after its end.
constexpr int RenderReachSamples = static_cast<int>(MaxWidth * MaxRenderRate * 1e-6) + 3;

// The levels of the amplitude grid (0 to -95 dBm) whose amplitudes a render keeps.
constexpr int RenderLevelSteps = LevelSteps;
// A carrier phase of 2 pi k / RandomRange (k a draw of NextRandom) is taken
// as a coarse and a fine part.
constexpr int RenderCoarsePhases = 256;
constexpr int RenderFinePhases = 128;
static_assert(RenderCoarsePhases * RenderFinePhases == RandomRange,
              "every drawn phase is one coarse and one fine part");

// What every block needs, fixed when the render begins and only read after.
struct RenderPlan {
    RenderSettings settings;
    double samplesPerUs;
    double noiseSigma; // standard deviation of each component, full scale = 1
    // Every part a pulse adds to a sample is a whole number of quanta (a
    // power of two, full scale = 1), and the largest sum the render can reach
    // is few enough of them that adding the parts in a double is exact: the
    // samples do not depend on the order of the sums, and the silence after
    // a transmission is zero.
    double quantum;
    double roundBias;       // adding and taking it away rounds to whole quanta
    long long totalSamples; // samples the whole render gives
    long long blocks;       // blocks of RenderBlockSamples (the last may be shorter)
    double longest;         // samples of the longest transmission
    uint64_t noiseKey;      // drawn from the program's generator after the phases
    int entries;            // transmissions: Korvane.EntryTable[0 .. entries-1]
    // Of each transmission in table order:
    double start[MaxEntries];         // samples after the render's first
    long long lastSample[MaxEntries]; // the last sample it adds to
    double amplitude[MaxEntries][2];  // I and Q at its carrier phase, full scale = 1, whole quanta
    double slotEdge[ModeSMaxSlots + 1];    // samples after the start of each Mode S slot boundary
    double atcrbsEdge[AtcrbsPositions][2]; // start and end of each ATCRBS position's pulse
};

struct SampleSum {
    double i, q; // full scale = 1, a whole number of the render's quanta
};

// The places a block's transmissions add to, those past it included.
constexpr int RenderReachChunks =
    (RenderBlockSamples + RenderReachSamples) / RenderChunkSamples + 2;

// The work space of one thread: the samples of the block it renders.
struct BlockRender {
    long long first; // sample number of the block's first sample
    int count;       // samples in the block
    // A bound of the magnitude of I and Q in each chunk of the block, full
    // scale = 1: 0 when all its samples are zero, HUGE_VAL with noise.
    double peak[RenderBlockChunks];
    double i[RenderBlockSamples]; // in-phase component, full scale = 1
    double q[RenderBlockSamples]; // quadrature component
    // The sums of the parts of the pulses that fall in each sample from the
    // block's first on; the places past the block take the parts that fall
    // beyond it, which are cleared.
    SampleSum sum[RenderBlockSamples + RenderReachSamples + 1];
    // The sum of the amplitudes of the transmissions that reach each chunk
    // of the places (0: none does).
    double reach[RenderReachChunks];
};

// Plans a render of Korvane.EntryTable[0 .. Korvane.EntryCount-1], which must be in
// start-time order, at a rate of at most MaxRenderRate: one carrier phase
// per transmission, drawn in table order from the program's generator,
// which the caller seeds, and then the key of the noise.
void PlanRender(RenderPlan* p, const RenderSettings* s);

// The same plan, the table read on up to threads threads of the render
// team (render/render_team.h), or on the calling thread alone while
// another render has the team.
void PlanRenderOnThreads(RenderPlan* p, const RenderSettings* s, int threads);

// Makes a work space's sums and samples zero before its first block.
void ClearBlockRender(const RenderPlan* p, BlockRender* w);

// Renders block number b of the plan (0 .. p->blocks - 1) into w.
void RenderBlock(const RenderPlan* p, BlockRender* w, long long b);

// A render on one thread, block after block.
struct SampleRender {
    RenderPlan plan;
    BlockRender block;
    long long totalSamples; // samples the whole render gives
    long long done;         // samples given so far
    int count;              // samples in the current block
    const double* i;        // the current block's components: block.i and block.q
    const double* q;
    const double* peak;
};

// Plans a render (see PlanRender) to be taken block by block.
void BeginRender(SampleRender* r, const RenderSettings* s);

// Computes the next block into r->i and r->q and returns its sample count
// (also in r->count); 0 once every sample was given.
int RenderNextBlock(SampleRender* r);

// Linear amplitude of a level relative to full scale: 10^((dBm - fullScale) / 20).
double LinearAmplitude(double dBm, double fullScale);
