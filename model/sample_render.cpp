// Software playback: the envelopes of the transmissions, each sample the
// mean of their sum over the sample period, plus optional noise. A
// rectangular pulse changes the mean of at most two samples at each of its
// edges, so each transmission, when it goes on the air, adds its edges to a
// ring of per-sample changes that reaches past the current block by the
// longest transmission; summing the changes gives the samples. Memory stays
// the same whatever the length of the scenario, and the work is one pass per
// sample plus a few operations per pulse edge.
#include "model/sample_render.h"

#include "model/entry_table.h"
#include "model/random_source.h"
#include "model/signal_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>

constexpr double Pi = 3.14159265358979323846;
constexpr double RandomRange = 32768.0; // NextRandom gives 0 .. 32767

double LinearAmplitude(double dBm, double fullScale) {
    return std::pow(10.0, (dBm - fullScale) / 20.0);
}

// The end of the last transmission in us of the file's time model (0 for an empty table).
static double LastEnd() {
    double end = 0.0;
    for (int k = 0; k < EntryCount; k++)
        end = std::max(end, EntryTable[k]->startTime + EntryDuration(EntryTable[k]));
    return end;
}

// The air time of the longest transmission in us.
static double LongestDuration() {
    double longest = 0.0;
    for (int k = 0; k < EntryCount; k++)
        longest = std::max(longest, EntryDuration(EntryTable[k]));
    return longest;
}

void BeginRender(SampleRender* r, const RenderSettings* s) {
    r->settings = *s;
    r->samplesPerUs = s->rate * 1e-6;
    double noisePower = std::pow(10.0, (s->noiseDbm - s->fullScale) / 10.0);
    r->noiseSigma = s->noise ? std::sqrt(noisePower / 2.0) : 0.0;
    r->totalSamples =
        static_cast<long long>(std::ceil((LastEnd() + 2 * s->lead) * r->samplesPerUs));
    r->done = 0;
    r->nextEntry = 0;
    r->levelI = r->levelQ = 0.0;
    double longest = RenderBlockSamples + LongestDuration() * r->samplesPerUs + 2.0;
    int ring = 1024;
    while (ring < longest && ring < RenderRingSamples)
        ring *= 2;
    r->ringMask = ring - 1;
    std::memset(r->change, 0, sizeof(SampleChange) * ring);
    std::fill(r->reach, r->reach + RenderRingChunks, 0.0);
    std::memset(r->i, 0, sizeof r->i);
    std::memset(r->q, 0, sizeof r->q);
    std::fill(r->peak, r->peak + RenderBlockChunks, 0.0); // and the samples zero
    r->count = 0;
}

// A step of the envelope by (ai, aq) at t (samples): the sample it falls in
// changes by the part of its period after t, the next one by the rest, so
// that each sample is the mean over its period.
static inline void AddEdge(SampleRender* r, double t, double ai, double aq) {
    long long j = static_cast<long long>(t);
    double after = t - static_cast<double>(j);
    SampleChange* here = &r->change[j & r->ringMask];
    SampleChange* next = &r->change[(j + 1) & r->ringMask];
    here->i += ai * (1.0 - after);
    here->q += aq * (1.0 - after);
    next->i += ai * after;
    next->q += aq * after;
}

// Adds the edges of a transmission's pulses; pulses that touch share no edge.
static void AddTransmission(SampleRender* r, const Entry* e, double start, double ai, double aq) {
    EnvelopePulse pulses[MaxEnvelopePulses];
    int n = EnvelopeOf(e, pulses);
    double scale = r->samplesPerUs;
    for (int p = 0; p < n; p++) {
        if (p == 0 || pulses[p].start != pulses[p - 1].end)
            AddEdge(r, start + pulses[p].start * scale, ai, aq);
        if (p == n - 1 || pulses[p].end != pulses[p + 1].start)
            AddEdge(r, start + pulses[p].end * scale, -ai, -aq);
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
        double amplitude = LinearAmplitude(e->amplitude.value, s.fullScale);
        double phase = 2 * Pi * NextRandom() / RandomRange;
        AddTransmission(r, e, start, amplitude * std::cos(phase), amplitude * std::sin(phase));
        // The last edge changes the sample after the one it falls in.
        long long last = static_cast<long long>(start + EntryDuration(e) * r->samplesPerUs) + 1;
        int chunkMask = (r->ringMask + 1) / RenderChunkSamples - 1;
        for (long long c = static_cast<long long>(start) / RenderChunkSamples;
             c <= last / RenderChunkSamples; c++)
            r->reach[c & chunkMask] += amplitude;
        r->nextEntry++;
    }
}

// Sums the changes into the samples of a chunk and clears their places in
// the ring for the samples one ring length later.
static void SumChanges(SampleRender* r, int first, int count) {
    double levelI = r->levelI, levelQ = r->levelQ;
    for (int k = first; k < first + count; k++) {
        SampleChange* c = &r->change[(r->done + k) & r->ringMask];
        levelI += c->i;
        levelQ += c->q;
        c->i = c->q = 0.0;
        r->i[k] = levelI;
        r->q[k] = levelQ;
    }
    r->levelI = levelI;
    r->levelQ = levelQ;
}

// Gives each chunk of the block its samples: a chunk that no transmission
// reaches is zero (kept from the last time it was), where the level also
// goes back to exactly zero whatever the rounding of the sums before.
static void SumBlock(SampleRender* r) {
    int chunkMask = (r->ringMask + 1) / RenderChunkSamples - 1;
    long long firstChunk = r->done / RenderChunkSamples; // blocks begin on a chunk
    for (int c = 0; c * RenderChunkSamples < r->count; c++) {
        int first = c * RenderChunkSamples;
        int count = std::min(RenderChunkSamples, r->count - first);
        double* reach = &r->reach[(firstChunk + c) & chunkMask];
        bool quiet = *reach == 0.0;
        if (quiet && r->peak[c] != 0.0) {
            std::memset(r->i + first, 0, sizeof(double) * count);
            std::memset(r->q + first, 0, sizeof(double) * count);
        }
        if (quiet)
            r->levelI = r->levelQ = 0.0;
        else
            SumChanges(r, first, count);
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
