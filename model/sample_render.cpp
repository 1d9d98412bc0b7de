// Software playback: the envelopes of the transmissions on the air, each
// sample the mean of their sum over the sample period, plus optional noise.
// Only the transmissions that touch the current block are held, so memory
// stays the same whatever the length of the scenario.
#include "model/sample_render.h"

#include "model/entry_table.h"
#include "model/random_source.h"
#include "model/signal_model.h"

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
    for (int k = 0; k < EntryCount; k++) {
        const Entry* e = EntryTable[k];
        if (e->startTime + EntryDuration(e) > end)
            end = e->startTime + EntryDuration(e);
    }
    return end;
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
    r->activeCount = 0;
    r->count = 0;
}

// Forgets the transmissions that ended before the block begins, keeping the order of the others.
static void DropEnded(SampleRender* r, double blockStart) {
    int kept = 0;
    for (int k = 0; k < r->activeCount; k++)
        if (r->active[k].end > blockStart)
            r->active[kept++] = r->active[k];
    r->activeCount = kept;
}

// Puts on the air every transmission that starts before the block ends,
// drawing its carrier phase.
static void AdmitStarting(SampleRender* r, double blockEnd) {
    const RenderSettings& s = r->settings;
    while (r->nextEntry < EntryCount) {
        const Entry* e = EntryTable[r->nextEntry];
        double start = (e->startTime + s.lead) * r->samplesPerUs;
        if (start >= blockEnd)
            return;
        ActiveTransmission* a = &r->active[r->activeCount++];
        double amplitude = LinearAmplitude(e->amplitude.value, s.fullScale);
        double phase = 2 * Pi * NextRandom() / RandomRange;
        a->entry = e;
        a->start = start;
        a->end = start + EntryDuration(e) * r->samplesPerUs;
        a->i = amplitude * std::cos(phase);
        a->q = amplitude * std::sin(phase);
        r->nextEntry++;
    }
}

// Adds a rectangle from a to b (samples from the block's start) to each
// sample in proportion to the part of the sample period it covers.
static void AddRectangle(SampleRender* r, double a, double b, double ai, double aq) {
    double n = r->count;
    if (b <= 0.0 || a >= n)
        return;
    a = a < 0.0 ? 0.0 : a;
    b = b > n ? n : b;
    int k = static_cast<int>(a);
    int last = static_cast<int>(b); // the sample b falls in (r->count when b is the block's end)
    if (k == last) {
        r->i[k] += ai * (b - a);
        r->q[k] += aq * (b - a);
        return;
    }
    r->i[k] += ai * (k + 1 - a);
    r->q[k] += aq * (k + 1 - a);
    for (int j = k + 1; j < last; j++) {
        r->i[j] += ai;
        r->q[j] += aq;
    }
    if (last < r->count) {
        r->i[last] += ai * (b - last);
        r->q[last] += aq * (b - last);
    }
}

static void AddTransmission(SampleRender* r, const ActiveTransmission* a, double blockStart) {
    EnvelopePulse pulses[MaxEnvelopePulses];
    int n = EnvelopeOf(a->entry, pulses);
    double origin = a->start - blockStart;
    for (int p = 0; p < n; p++)
        AddRectangle(r, origin + pulses[p].start * r->samplesPerUs,
                     origin + pulses[p].end * r->samplesPerUs, a->i, a->q);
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
    double blockStart = static_cast<double>(r->done);
    std::memset(r->i, 0, sizeof(double) * r->count);
    std::memset(r->q, 0, sizeof(double) * r->count);
    DropEnded(r, blockStart);
    AdmitStarting(r, blockStart + r->count);
    for (int k = 0; k < r->activeCount; k++)
        AddTransmission(r, &r->active[k], blockStart);
    if (r->settings.noise)
        AddNoise(r);
    r->done += r->count;
    return r->count;
}
