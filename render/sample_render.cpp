// Software playback: the envelopes of the transmissions, each sample the
// mean of their sum over the sample period, plus optional noise. Each
// transmission, when it goes on the air, adds each of its pulses straight
// to the samples the pulse covers (the part of the first and last sample
// after and before its edges, the whole amplitude to those between) in a
// ring of samples that reaches past the current block by the longest
// transmission. The parts are whole numbers of a small quantum, so that
// the sums are exact: a sample no pulse covers is exactly zero however
// much went on before, and the order of the sums does not matter. Memory
// stays the same whatever the length of the scenario, and the work is a
// few operations per pulse and per sample.
#include "render/sample_render.h"

#include "model/entry_table.h"
#include "model/random_source.h"
#include "render/signal_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

constexpr double Pi = 3.14159265358979323846;
constexpr double RandomRange = 32768.0; // NextRandom gives 0 .. 32767

double LinearAmplitude(double dBm, double fullScale) {
    return std::pow(10.0, (dBm - fullScale) / 20.0);
}

// The end of the last transmission and the air time of the longest, in us
// of the file's time model (0 for an empty table).
static void Extent(double* lastEnd, double* longest) {
    *lastEnd = *longest = 0.0;
    for (int k = 0; k < Korvane.EntryCount; k++) {
        double duration = EntryDuration(Korvane.EntryTable[k]);
        *lastEnd = std::max(*lastEnd, Korvane.EntryTable[k]->startTime + duration);
        *longest = std::max(*longest, duration);
    }
}

// The amplitude of a level, from the render's table when it is on the grid.
static double AmplitudeOf(const SampleRender* r, double dBm) {
    double step = -2.0 * dBm;
    int k = static_cast<int>(step);
    if (k >= 0 && k < RenderLevelSteps && k == step)
        return r->levelAmplitude[k];
    return LinearAmplitude(dBm, r->settings.fullScale);
}

// The most transmissions that reach one sample at once (a transmission
// reaches the sample after its end as well), times the loudest amplitude.
static double LoudestSum(const SampleRender* r, double longest) {
    double reachUs = longest + 2.0 / r->samplesPerUs, loudest = 0.0;
    int most = 0;
    for (int k = 0, first = 0; k < Korvane.EntryCount; k++) {
        double start = Korvane.EntryTable[k]->startTime;
        while (Korvane.EntryTable[first]->startTime < start - reachUs)
            first++;
        most = std::max(most, k - first + 1);
        loudest = std::max(loudest, AmplitudeOf(r, Korvane.EntryTable[k]->amplitude.value));
    }
    return most * loudest;
}

// The quantum: a power of two small enough for the precision of the
// samples, large enough that twice the loudest sum (room for the sums of
// the parts as they are added, which may pass the final sample) stays
// within 2^51 quanta, where a double still counts whole quanta exactly and
// rounds to them.
static void ChooseQuantum(SampleRender* r, double longest) {
    int exponent = 0;
    std::frexp(2.0 * LoudestSum(r, longest), &exponent);
    r->quantum = std::ldexp(1.0, exponent - 51);
    r->roundBias = 1.5 * std::ldexp(1.0, exponent + 1);
}

// The carrier of each phase, 2 pi k / 32768, from the cosine and sine of
// its coarse and fine parts (k = 128 coarse + fine) by the angle sum, each
// within a unit of the last place of the library's value for the angle.
static void TabulatePhases(SampleRender* r) {
    for (int k = 0; k < RenderCoarsePhases; k++) {
        r->coarsePhase[k][0] = std::cos(2 * Pi * k / RenderCoarsePhases);
        r->coarsePhase[k][1] = std::sin(2 * Pi * k / RenderCoarsePhases);
    }
    for (int k = 0; k < RenderFinePhases; k++) {
        r->finePhase[k][0] = std::cos(2 * Pi * k / RandomRange);
        r->finePhase[k][1] = std::sin(2 * Pi * k / RandomRange);
    }
}

// Where the edges of each type's pulses fall after its start, in samples.
static void PlaceEdges(SampleRender* r) {
    double scale = r->samplesPerUs;
    for (int m = 0; m <= ModeSMaxSlots; m++)
        r->slotEdge[m] = m * ModeSPulseWidth * scale;
    for (int p = 0; p < AtcrbsPositions; p++) {
        double start = p * AtcrbsSpacing;
        r->atcrbsEdge[p][0] = start * scale;
        r->atcrbsEdge[p][1] = (start + AtcrbsPulseWidth) * scale;
    }
}

void BeginRender(SampleRender* r, const RenderSettings* s) {
    r->settings = *s;
    r->samplesPerUs = s->rate * 1e-6;
    double noisePower = std::pow(10.0, (s->noiseDbm - s->fullScale) / 10.0);
    r->noiseSigma = s->noise ? std::sqrt(noisePower / 2.0) : 0.0;
    double lastEnd, longestUs;
    Extent(&lastEnd, &longestUs);
    r->totalSamples = static_cast<long long>(std::ceil((lastEnd + 2 * s->lead) * r->samplesPerUs));
    r->done = 0;
    r->nextEntry = 0;
    for (int k = 0; k < RenderLevelSteps; k++)
        r->levelAmplitude[k] = LinearAmplitude(-0.5 * k, s->fullScale);
    ChooseQuantum(r, longestUs);
    PlaceEdges(r);
    TabulatePhases(r);
    double longest = RenderBlockSamples + longestUs * r->samplesPerUs + 2.0;
    int ring = 1024;
    while (ring < longest && ring < RenderRingSamples)
        ring *= 2;
    r->ringMask = ring - 1;
    std::memset(r->sum, 0, sizeof(SampleSum) * ring);
    std::fill(r->reach, r->reach + RenderRingChunks, 0.0);
    std::memset(r->i, 0, sizeof r->i);
    std::memset(r->q, 0, sizeof r->q);
    std::fill(r->peak, r->peak + RenderBlockChunks, 0.0); // and the samples zero
    r->count = 0;
}

// A whole number of quanta nearest x.
static inline double Whole(double roundBias, double x) {
    return (x + roundBias) - roundBias;
}

// Where pulses go: the ring and how to round to its quanta, held apart from
// the render so that the compiler keeps them in registers.
struct PulseSink {
    SampleSum* ring;
    long long mask;
    double roundBias;
};

// A pulse of (ai, aq), whole quanta, from t0 to t1 (samples): the sample
// t0 falls in gains the part of its period after t0, the samples up to the
// one t1 falls in the whole amplitude, and that one loses the part after
// t1, so that each sample is the mean over its period. Each edge's part of
// the sample after it is rounded to whole quanta and the part of its own
// sample is the rest, so that every sum is exact.
static inline void AddPulse(PulseSink s, double t0, double t1, double ai, double aq) {
    long long j0 = static_cast<long long>(t0), j1 = static_cast<long long>(t1);
    double after0 = t0 - static_cast<double>(j0), after1 = t1 - static_cast<double>(j1);
    double riseI = Whole(s.roundBias, ai * after0), riseQ = Whole(s.roundBias, aq * after0);
    double fallI = Whole(s.roundBias, -ai * after1), fallQ = Whole(s.roundBias, -aq * after1);
    SampleSum* first = &s.ring[j0 & s.mask];
    if (j1 == j0) {
        first->i += -riseI - fallI;
        first->q += -riseQ - fallQ;
        return;
    }
    first->i += ai - riseI;
    first->q += aq - riseQ;
    for (long long j = j0 + 1; j < j1; j++) {
        s.ring[j & s.mask].i += ai;
        s.ring[j & s.mask].q += aq;
    }
    SampleSum* last = &s.ring[j1 & s.mask];
    last->i -= fallI;
    last->q -= fallQ;
}

// The lowest set bit of a nonzero word, by de Bruijn's sequence.
struct LowestBitTable {
    int8_t bit[64];
    constexpr LowestBitTable() : bit() {
        for (int b = 0; b < 64; b++)
            bit[(DeBruijn << b) >> 58] = static_cast<int8_t>(b);
    }
    static constexpr uint64_t DeBruijn = 0x03f79d71b4cb0a89;
};

static int LowestBit(uint64_t word) {
    static constexpr LowestBitTable table;
    return table.bit[((word & (~word + 1)) * LowestBitTable::DeBruijn) >> 58];
}

// A Mode S reply has an edge wherever a slot differs from the one before:
// rising into a slot with a pulse, falling out of one, so that rising and
// falling edges take turns and touching slots make one pulse.
static void AddModeSReply(PulseSink sink, const double* slotEdge, const Entry* e, double start,
                          double ai, double aq) {
    ModeSSlots s = ModeSSlotsOf(e);
    uint64_t before = 0; // the slot before each word's first, in bit 0
    double rise = 0.0;   // the rising edge of the pulse being passed
    bool inPulse = false;
    for (int w = 0; w * 64 <= s.count; w++) {
        uint64_t slots = s.words[w];
        for (uint64_t edges = slots ^ (slots << 1 | before); edges != 0; edges &= edges - 1) {
            double t = start + slotEdge[64 * w + LowestBit(edges)];
            if (inPulse)
                AddPulse(sink, rise, t, ai, aq);
            rise = t;
            inPulse = !inPulse;
        }
        before = slots >> 63;
    }
}

// Adds the pulses of a transmission.
static void AddTransmission(SampleRender* r, const Entry* e, double start, double ai, double aq) {
    PulseSink sink = {r->sum, r->ringMask, r->roundBias};
    switch (e->type) {
    case ModeS56:
    case ModeS112:
        AddModeSReply(sink, r->slotEdge, e, start, ai, aq);
        break;
    case Atcrbs:
        for (int sent = AtcrbsPositionsSent(e->atcrbsCode), p = 0; sent != 0; sent >>= 1, p++)
            if (sent & 1)
                AddPulse(sink, start + r->atcrbsEdge[p][0], start + r->atcrbsEdge[p][1], ai, aq);
        break;
    case Pulse:
        AddPulse(sink, start, start + e->width.value * r->samplesPerUs, ai, aq);
        break;
    default:
        break;
    }
}

// Puts on the air every transmission that starts before the block ends,
// drawing its carrier phase, and adds its pulses to the ring.
static void AdmitStarting(SampleRender* r, double blockEnd) {
    const RenderSettings& s = r->settings;
    while (r->nextEntry < Korvane.EntryCount) {
        const Entry* e = Korvane.EntryTable[r->nextEntry];
        double start = (e->startTime + s.lead) * r->samplesPerUs;
        if (start >= blockEnd)
            return;
        double amplitude = AmplitudeOf(r, e->amplitude.value);
        int phase = NextRandom();
        const double* coarse = r->coarsePhase[phase / RenderFinePhases];
        const double* fine = r->finePhase[phase % RenderFinePhases];
        double cosine = coarse[0] * fine[0] - coarse[1] * fine[1];
        double sine = coarse[1] * fine[0] + coarse[0] * fine[1];
        double ai = Whole(r->roundBias, amplitude * cosine);
        double aq = Whole(r->roundBias, amplitude * sine);
        AddTransmission(r, e, start, ai, aq);
        // The last edge may add to the sample after the one it falls in.
        long long last = static_cast<long long>(start + EntryDuration(e) * r->samplesPerUs) + 1;
        int chunkMask = (r->ringMask + 1) / RenderChunkSamples - 1;
        for (long long c = static_cast<long long>(start) / RenderChunkSamples;
             c <= last / RenderChunkSamples; c++)
            r->reach[c & chunkMask] += std::max(std::fabs(ai), std::fabs(aq));
        r->nextEntry++;
    }
}

// Takes the samples of a chunk (contiguous in the ring, whose length is a
// whole number of chunks) out of the ring and clears their places for the
// samples one ring length later.
static void TakeSamples(SampleRender* r, int first, int count) {
    SampleSum* sum = &r->sum[(r->done + first) & r->ringMask];
    double* outI = r->i + first;
    double* outQ = r->q + first;
    for (int k = 0; k < count; k++) {
        outI[k] = sum[k].i;
        outQ[k] = sum[k].q;
    }
    std::memset(sum, 0, sizeof(SampleSum) * count);
}

// Gives each chunk of the block its samples: a chunk that no transmission
// reaches is zero (kept from the last time it was).
static void SumBlock(SampleRender* r) {
    int chunkMask = (r->ringMask + 1) / RenderChunkSamples - 1;
    long long firstChunk = r->done / RenderChunkSamples; // blocks begin on a chunk
    for (int c = 0; c * RenderChunkSamples < r->count; c++) {
        int first = c * RenderChunkSamples;
        int count = std::min(RenderChunkSamples, r->count - first);
        double* reach = &r->reach[(firstChunk + c) & chunkMask];
        if (*reach != 0.0)
            TakeSamples(r, first, count);
        else if (r->peak[c] != 0.0) {
            std::memset(r->i + first, 0, sizeof(double) * count);
            std::memset(r->q + first, 0, sizeof(double) * count);
        }
        r->peak[c] = *reach;
        *reach = 0.0;
    }
}

// A uniform draw in (0, 1] of 30 bits, from two draws of the generator.
static double UniformDraw() {
    double v = NextRandom() * RandomRange + NextRandom();
    return (v + 1.0) / (RandomRange * RandomRange);
}

// Complex Gaussian noise by the Box-Muller transform over the program's
// generator, so the samples do not depend on a library's distributions.
static void AddNoise(SampleRender* r) {
    for (int k = 0; k < r->count; k++) {
        double radius = r->noiseSigma * std::sqrt(-2.0 * std::log(UniformDraw()));
        double angle = 2 * Pi * UniformDraw();
        r->i[k] += radius * std::cos(angle);
        r->q[k] += radius * std::sin(angle);
    }
}

int RenderNextBlock(SampleRender* r) {
    long long left = r->totalSamples - r->done;
    r->count = left < RenderBlockSamples ? static_cast<int>(left) : RenderBlockSamples;
    if (r->count <= 0)
        return r->count = 0;
    AdmitStarting(r, static_cast<double>(r->done + r->count));
    SumBlock(r);
    if (r->settings.noise) {
        AddNoise(r);
        std::fill(r->peak, r->peak + RenderBlockChunks, HUGE_VAL);
    }
    r->done += r->count;
    return r->count;
}
