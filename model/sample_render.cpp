// Software playback: the envelopes of the transmissions, each sample the
// mean of their sum over the sample period, plus optional noise. A
// rectangular pulse changes the mean of at most two samples at each of its
// edges, so each transmission, when it goes on the air, adds its edges to a
// ring of per-sample changes that reaches past the current block by the
// longest transmission; summing the changes gives the samples. The changes
// are whole numbers of a small quantum, so that the sums are exact: a
// sample no pulse covers is exactly zero however much went on before, and
// the sums can run several samples at a time. Memory stays the same
// whatever the length of the scenario, and the work is a few operations
// per pulse edge and per sample.
#include "model/sample_render.h"

#include "model/entry_table.h"
#include "model/random_source.h"
#include "model/signal_model.h"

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
    for (int k = 0; k < EntryCount; k++) {
        double duration = EntryDuration(EntryTable[k]);
        *lastEnd = std::max(*lastEnd, EntryTable[k]->startTime + duration);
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
    for (int k = 0, first = 0; k < EntryCount; k++) {
        double start = EntryTable[k]->startTime;
        while (EntryTable[first]->startTime < start - reachUs)
            first++;
        most = std::max(most, k - first + 1);
        loudest = std::max(loudest, AmplitudeOf(r, EntryTable[k]->amplitude.value));
    }
    return most * loudest;
}

// The quantum: a power of two small enough for the precision of the
// samples, large enough that twice the loudest sum (a change of a sample
// spans its level before and after) stays within 2^51 quanta, where a
// double still counts whole quanta exactly and rounds to them.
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
    r->levelI = r->levelQ = 0.0;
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
    std::memset(r->change, 0, sizeof(EdgeChanges) * ring);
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

// Where edges go: the ring and how to round to its quanta, held apart from
// the render so that the compiler keeps them in registers.
struct EdgeSink {
    EdgeChanges* ring;
    long long mask;
    double roundBias;
};

// A step of the envelope by (ai, aq), whole quanta, at t (samples): the
// sample it falls in changes by the part of its period after t, the next
// one by the rest, so that each sample is the mean over its period. The
// two parts are whole quanta and add up to the step exactly.
static inline void AddEdge(EdgeSink s, double t, double ai, double aq) {
    long long j = static_cast<long long>(t);
    double after = t - static_cast<double>(j);
    double nextI = Whole(s.roundBias, ai * after), nextQ = Whole(s.roundBias, aq * after);
    SampleChange* here = &s.ring[j & s.mask].here;
    SampleChange* next = &s.ring[j & s.mask].next;
    here->i += ai - nextI;
    here->q += aq - nextQ;
    next->i += nextI;
    next->q += nextQ;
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
// falling edges take turns.
static void AddModeSReply(EdgeSink sink, const double* slotEdge, const Entry* e, double start,
                          double ai, double aq) {
    ModeSSlots s = ModeSSlotsOf(e);
    uint64_t before = 0; // the slot before each word's first, in bit 0
    for (int w = 0; w * 64 <= s.count; w++) {
        uint64_t slots = s.words[w];
        for (uint64_t edges = slots ^ (slots << 1 | before); edges != 0; edges &= edges - 1) {
            AddEdge(sink, start + slotEdge[64 * w + LowestBit(edges)], ai, aq);
            ai = -ai;
            aq = -aq;
        }
        before = slots >> 63;
    }
}

// Adds the edges of a transmission's pulses (pulses that touch share no edge).
static void AddTransmission(SampleRender* r, const Entry* e, double start, double ai, double aq) {
    EdgeSink sink = {r->change, r->ringMask, r->roundBias};
    switch (e->type) {
    case ModeS56:
    case ModeS112:
        AddModeSReply(sink, r->slotEdge, e, start, ai, aq);
        break;
    case Atcrbs:
        for (int sent = AtcrbsPositionsSent(e->atcrbsCode), p = 0; sent != 0; sent >>= 1, p++)
            if (sent & 1) {
                AddEdge(sink, start + r->atcrbsEdge[p][0], ai, aq);
                AddEdge(sink, start + r->atcrbsEdge[p][1], -ai, -aq);
            }
        break;
    case Pulse:
        AddEdge(sink, start, ai, aq);
        AddEdge(sink, start + e->width.value * r->samplesPerUs, -ai, -aq);
        break;
    default:
        break;
    }
}

// Puts on the air every transmission that starts before the block ends,
// drawing its carrier phase, and adds its edges to the ring.
static void AdmitStarting(SampleRender* r, double blockEnd) {
    const RenderSettings& s = r->settings;
    while (r->nextEntry < EntryCount) {
        const Entry* e = EntryTable[r->nextEntry];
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
        // The last edge changes the sample after the one it falls in.
        long long last = static_cast<long long>(start + EntryDuration(e) * r->samplesPerUs) + 1;
        int chunkMask = (r->ringMask + 1) / RenderChunkSamples - 1;
        for (long long c = static_cast<long long>(start) / RenderChunkSamples;
             c <= last / RenderChunkSamples; c++)
            r->reach[c & chunkMask] += std::max(std::fabs(ai), std::fabs(aq));
        r->nextEntry++;
    }
}

// Sums the changes into the samples of a chunk (contiguous in the ring,
// whose length is a whole number of chunks) and clears their places for
// the samples one ring length later. The sums being exact, four samples
// at a time add up their changes apart from the level before them.
static void SumChanges(SampleRender* r, int first, int count) {
    long long place = (r->done + first) & r->ringMask;
    EdgeChanges* c = &r->change[place];
    SampleChange* carryIn = &r->change[(place - 1) & r->ringMask].next; // from the chunk before
    SampleChange d[RenderChunkSamples];                                 // the change of each sample
    d[0] = {c[0].here.i + carryIn->i, c[0].here.q + carryIn->q};
    *carryIn = SampleChange();
    for (int k = 1; k < count; k++)
        d[k] = {c[k].here.i + c[k - 1].next.i, c[k].here.q + c[k - 1].next.q};
    SampleChange last = c[count - 1].next; // the next chunk's
    std::memset(c, 0, sizeof(EdgeChanges) * count);
    c[count - 1].next = last;
    double* outI = r->i + first;
    double* outQ = r->q + first;
    double levelI = r->levelI, levelQ = r->levelQ;
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        double i1 = d[k].i, i2 = i1 + d[k + 1].i, i3 = i2 + d[k + 2].i, i4 = i3 + d[k + 3].i;
        double q1 = d[k].q, q2 = q1 + d[k + 1].q, q3 = q2 + d[k + 2].q, q4 = q3 + d[k + 3].q;
        outI[k] = levelI + i1;
        outI[k + 1] = levelI + i2;
        outI[k + 2] = levelI + i3;
        outI[k + 3] = levelI + i4;
        outQ[k] = levelQ + q1;
        outQ[k + 1] = levelQ + q2;
        outQ[k + 2] = levelQ + q3;
        outQ[k + 3] = levelQ + q4;
        levelI += i4;
        levelQ += q4;
    }
    for (; k < count; k++) {
        outI[k] = levelI += d[k].i;
        outQ[k] = levelQ += d[k].q;
    }
    r->levelI = levelI;
    r->levelQ = levelQ;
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
            SumChanges(r, first, count);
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
