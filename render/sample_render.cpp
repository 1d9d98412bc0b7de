// Software playback: the envelopes of the transmissions, each sample the
// mean of their sum over the sample period, plus optional noise. A block
// is made from the transmissions that reach it alone: each pulse edge adds
// two changes to the steps between the block's samples (the part of the
// amplitude for its own sample and the rest for the one after it), and a
// running sum of the steps gives the samples. The parts are whole numbers
// of a small quantum, counted in 64-bit integers, so the sums are exact: a
// sample no pulse covers is exactly zero however much went on before, and
// neither the order of the sums nor where the blocks begin changes a
// sample. Memory stays the same whatever the length of the scenario, and
// the work is a few operations per edge and per sample.
#include "render/sample_render.h"

#include "model/entry_table.h"
#include "model/random_source.h"
#include "render/sample_noise.h"
#include "render/signal_model.h"
#include "render/vector_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>

constexpr double Pi = 3.14159265358979323846;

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

// The amplitudes of the 0.5 dB grid and the carriers of the phases, made
// once per render.
struct LevelsAndPhases {
    double levelAmplitude[RenderLevelSteps];   // of 0, -0.5, .. -95 dBm
    double coarsePhase[RenderCoarsePhases][2]; // cosine and sine of 2 pi k / 256
    double finePhase[RenderFinePhases][2];     // of 2 pi k / RandomRange
    double fullScale;
};

// The carrier of each phase, 2 pi k / RandomRange, from the cosine and sine of
// its coarse and fine parts (k = 128 coarse + fine) by the angle sum, each
// within a unit of the last place of the library's value for the angle.
static void Tabulate(LevelsAndPhases* t, double fullScale) {
    t->fullScale = fullScale;
    for (int k = 0; k < RenderLevelSteps; k++)
        t->levelAmplitude[k] = LinearAmplitude(-0.5 * k, fullScale);
    for (int k = 0; k < RenderCoarsePhases; k++) {
        t->coarsePhase[k][0] = std::cos(2 * Pi * k / RenderCoarsePhases);
        t->coarsePhase[k][1] = std::sin(2 * Pi * k / RenderCoarsePhases);
    }
    for (int k = 0; k < RenderFinePhases; k++) {
        t->finePhase[k][0] = std::cos(2 * Pi * k / RandomRange);
        t->finePhase[k][1] = std::sin(2 * Pi * k / RandomRange);
    }
}

// The amplitude of a level, from the table when it is on the grid.
static double AmplitudeOf(const LevelsAndPhases* t, double dBm) {
    double step = -2.0 * dBm;
    int k = static_cast<int>(step);
    if (k >= 0 && k < RenderLevelSteps && k == step)
        return t->levelAmplitude[k];
    return LinearAmplitude(dBm, t->fullScale);
}

// The most transmissions that reach one sample at once (a transmission
// reaches the sample after its end as well), times the loudest amplitude.
static double LoudestSum(const LevelsAndPhases* t, double samplesPerUs, double longest) {
    double reachUs = longest + 2.0 / samplesPerUs, loudest = 0.0;
    int most = 0;
    for (int k = 0, first = 0; k < Korvane.EntryCount; k++) {
        double start = Korvane.EntryTable[k]->startTime;
        while (Korvane.EntryTable[first]->startTime < start - reachUs)
            first++;
        most = std::max(most, k - first + 1);
        loudest = std::max(loudest, AmplitudeOf(t, Korvane.EntryTable[k]->amplitude.value));
    }
    return most * loudest;
}

// The quantum: a power of two small enough for the precision of the
// samples, large enough that twice the loudest sum (room for the sums of
// the parts as they are added, which may pass the final sample) stays
// within 2^51 quanta.
static double ChooseQuantum(double loudestSum) {
    int exponent = 0;
    std::frexp(2.0 * loudestSum, &exponent);
    return std::ldexp(1.0, exponent - 51);
}

// Adding this to a number of less than 2^51 in magnitude rounds it to a
// whole number, halves to even, and leaves the number in the low bits.
constexpr double WholeMagic = 6755399441055744.0; // 1.5 * 2^52
constexpr int64_t WholeMagicBits = 0x4338000000000000;

static KORVANE_VECTOR_BODY int64_t Whole(double x) {
    double y = x + WholeMagic;
    int64_t bits;
    std::memcpy(&bits, &y, sizeof bits);
    return bits - WholeMagicBits;
}

// Where the edges of each type's pulses fall after its start, in samples.
static void PlaceEdges(RenderPlan* p) {
    double scale = p->samplesPerUs;
    for (int m = 0; m <= ModeSMaxSlots; m++)
        p->slotEdge[m] = m * ModeSPulseWidth * scale;
    for (int k = 0; k < AtcrbsPositions; k++) {
        double start = k * AtcrbsSpacing;
        p->atcrbsEdge[k][0] = start * scale;
        p->atcrbsEdge[k][1] = (start + AtcrbsPulseWidth) * scale;
    }
}

// Each transmission's start, reach and amplitude at its carrier phase,
// the phase drawn in table order.
static void PlaceTransmissions(RenderPlan* p, const LevelsAndPhases* t) {
    for (int k = 0; k < p->entries; k++) {
        const Entry* e = Korvane.EntryTable[k];
        double start = (e->startTime + p->settings.lead) * p->samplesPerUs;
        double amplitude = AmplitudeOf(t, e->amplitude.value);
        int phase = NextRandom();
        const double* coarse = t->coarsePhase[phase / RenderFinePhases];
        const double* fine = t->finePhase[phase % RenderFinePhases];
        double cosine = coarse[0] * fine[0] - coarse[1] * fine[1];
        double sine = coarse[1] * fine[0] + coarse[0] * fine[1];
        p->start[k] = start;
        // The last edge may add to the sample after the one it falls in.
        p->lastSample[k] = static_cast<long long>(start + EntryDuration(e) * p->samplesPerUs) + 1;
        p->amplitude[k][0] = static_cast<double>(Whole(amplitude * cosine / p->quantum));
        p->amplitude[k][1] = static_cast<double>(Whole(amplitude * sine / p->quantum));
    }
}

void PlanRender(RenderPlan* p, const RenderSettings* s) {
    static LevelsAndPhases tables;
    p->settings = *s;
    p->samplesPerUs = s->rate * 1e-6;
    double noisePower = std::pow(10.0, (s->noiseDbm - s->fullScale) / 10.0);
    p->noiseSigma = s->noise ? std::sqrt(noisePower / 2.0) : 0.0;
    double lastEnd, longestUs;
    Extent(&lastEnd, &longestUs);
    p->totalSamples = static_cast<long long>(std::ceil((lastEnd + 2 * s->lead) * p->samplesPerUs));
    p->blocks = (p->totalSamples + RenderBlockSamples - 1) / RenderBlockSamples;
    p->longest = longestUs * p->samplesPerUs;
    p->entries = Korvane.EntryCount;
    Tabulate(&tables, s->fullScale);
    p->quantum = ChooseQuantum(LoudestSum(&tables, p->samplesPerUs, longestUs));
    PlaceEdges(p);
    PlaceTransmissions(p, &tables);
    p->noiseKey = 0;
    for (int k = 0; k < 5; k++) // 75 bits of the generator, 15 at a time
        p->noiseKey = p->noiseKey << 15 ^ static_cast<uint64_t>(NextRandom());
}

// Most edges of one transmission: a Mode S 112 reply's slot boundaries.
constexpr int MaxEdges = ModeSMaxSlots + 1;

// Edges are placed a batch at a time, of several transmissions, so that
// the loop over them runs long.
constexpr int EdgeBatch = 512 + MaxEdges;

// Edges in samples after the render's first, each with the change of the
// level it makes in quanta (whole): the amplitude for a rising edge, its
// opposite for a falling one.
struct EdgeList {
    int count;
    double t[EdgeBatch];
    double i[EdgeBatch], q[EdgeBatch];
};

static KORVANE_VECTOR_BODY void AddEdge(EdgeList* edges, double t, double ai, double aq) {
    edges->t[edges->count] = t;
    edges->i[edges->count] = ai;
    edges->q[edges->count] = aq;
    edges->count++;
}

static KORVANE_VECTOR_BODY void AddPulse(EdgeList* edges, double t0, double t1, double ai,
                                         double aq) {
    AddEdge(edges, t0, ai, aq);
    AddEdge(edges, t1, -ai, -aq);
}

static inline int LowestBit(uint64_t word) {
    return __builtin_ctzll(word);
}

// A Mode S reply has an edge wherever a slot differs from the one before:
// rising into a slot with a pulse, falling out of one, so that rising and
// falling edges take turns and touching slots make one pulse.
static KORVANE_VECTOR_BODY void ModeSEdges(EdgeList* edges, const double* slotEdge, const Entry* e,
                                           double start, double ai, double aq) {
    ModeSSlots s = ModeSSlotsOf(e);
    uint64_t before = 0; // the slot before each word's first, in bit 0
    for (int w = 0; w * 64 <= s.count; w++) {
        uint64_t slots = s.words[w];
        for (uint64_t bits = slots ^ (slots << 1 | before); bits != 0; bits &= bits - 1) {
            AddEdge(edges, start + slotEdge[64 * w + LowestBit(bits)], ai, aq);
            ai = -ai;
            aq = -aq;
        }
        before = slots >> 63;
    }
}

// Adds the edges of transmission k.
static KORVANE_VECTOR_BODY void EdgesOf(const RenderPlan* p, int k, EdgeList* edges) {
    const Entry* e = Korvane.EntryTable[k];
    double start = p->start[k], ai = p->amplitude[k][0], aq = p->amplitude[k][1];
    switch (e->type) {
    case ModeS56:
    case ModeS112:
        ModeSEdges(edges, p->slotEdge, e, start, ai, aq);
        break;
    case Atcrbs:
        for (int sent = AtcrbsPositionsSent(e->atcrbsCode), n = 0; sent != 0; sent >>= 1, n++)
            if (sent & 1)
                AddPulse(edges, start + p->atcrbsEdge[n][0], start + p->atcrbsEdge[n][1], ai, aq);
        break;
    case Pulse:
        AddPulse(edges, start, start + e->width.value * p->samplesPerUs, ai, aq);
        break;
    default:
        break;
    }
}

// The changes an edge makes to the steps: (i, q) to the step into the
// sample at own and (nextI, nextQ) to the step into the one after it.
struct EdgeParts {
    int own[EdgeBatch];
    int64_t i[EdgeBatch], q[EdgeBatch], nextI[EdgeBatch], nextQ[EdgeBatch];
};

// An edge at t (samples) that raises the level by (ai, aq): the sample it
// falls in gains the part of its period after t, and the samples after it
// the whole change. The part of the sample after it is rounded to whole
// quanta and the part of its own sample is the rest, so that every sum is
// exact; the parts that fall before the block count in its first step. An
// edge is computed in doubles of samples since the render's first and so
// rounded by a few units of their last place; one that close to a sample
// boundary is on it, so that a sample beside a pulse whose edge falls on
// its boundary is exactly as silent as any other.
static KORVANE_VECTOR_BODY void PlaceEdgeParts(const EdgeList* edges, double first,
                                               EdgeParts* parts) {
    for (int e = 0; e < edges->count; e++) {
        double t = edges->t[e], ai = edges->i[e], aq = edges->q[e];
        double j = (t + WholeMagic) - WholeMagic; // t rounded to a whole number
        j = j > t ? j - 1.0 : j;
        double after = t - j;
        double near = std::max(t, 1.0) * 0x1p-46;
        bool onNext = after >= 1.0 - near;
        j = onNext ? j + 1.0 : j;
        after = after <= near || onNext ? 0.0 : after;
        double own = j - first;
        bool before = own < 0.0; // both parts into the block's first sample
        parts->own[e] = static_cast<int>(before ? 0.0 : own);
        int64_t nextI = before ? 0 : Whole(ai * after), nextQ = before ? 0 : Whole(aq * after);
        parts->i[e] = Whole(ai) - nextI;
        parts->q[e] = Whole(aq) - nextQ;
        parts->nextI[e] = nextI;
        parts->nextQ[e] = nextQ;
    }
}

// Adds the edges to the steps of the block and empties the list.
static KORVANE_VECTOR_BODY void AddEdges(BlockRender* w, EdgeList* edges) {
    static thread_local EdgeParts parts;
    PlaceEdgeParts(edges, static_cast<double>(w->first), &parts);
    // The parts for the sample after an edge's own are kept beside those
    // of its own, so that an edge's parts do not wait for the last edge's.
    int64_t(*step)[4] = w->step;
    for (int e = 0; e < edges->count; e++) {
        int64_t* at = step[parts.own[e]];
        at[0] += parts.i[e];
        at[1] += parts.q[e];
        at[2] += parts.nextI[e];
        at[3] += parts.nextQ[e];
    }
    edges->count = 0;
}

// Adds every transmission that reaches the block: those that start before
// it ends and add to a sample at or after its first. Returns the steps
// used, those past the block included.
static KORVANE_VECTOR_BODY int AddReaching(const RenderPlan* p, BlockRender* w) {
    double end = static_cast<double>(w->first + w->count);
    double earliest = static_cast<double>(w->first) - p->longest - 2.0;
    int k =
        static_cast<int>(std::lower_bound(p->start, p->start + p->entries, earliest) - p->start);
    static thread_local EdgeList edges;
    edges.count = 0;
    long long used = 0;
    for (; k < p->entries && p->start[k] < end; k++)
        if (p->lastSample[k] >= w->first) {
            if (edges.count > EdgeBatch - MaxEdges)
                AddEdges(w, &edges);
            EdgesOf(p, k, &edges);
            used = std::max(used, p->lastSample[k] + 2 - w->first);
        }
    AddEdges(w, &edges);
    return static_cast<int>(used);
}

// Whole quanta of less than 2^51 in magnitude as doubles (in a way that
// vector instructions have).
static KORVANE_VECTOR_BODY double WholeToDouble(int64_t n) {
    int64_t bits = n + WholeMagicBits;
    double whole;
    std::memcpy(&whole, &bits, sizeof whole);
    return whole - WholeMagic;
}

// The samples of a chunk from their sums in quanta, and a bound of their
// magnitude: 0 when all are zero.
static KORVANE_VECTOR_BODY double ChunkSamples(const int64_t* sumI, const int64_t* sumQ, int count,
                                               double quantum, double* i, double* q) {
    uint64_t any = 0, bound = 0;
    for (int k = 0; k < count; k++) {
        i[k] = WholeToDouble(sumI[k]) * quantum;
        q[k] = WholeToDouble(sumQ[k]) * quantum;
        any |= static_cast<uint64_t>(sumI[k] | sumQ[k]);
        // At least the magnitude less one of each component.
        bound |= static_cast<uint64_t>(sumI[k] ^ (sumI[k] >> 63));
        bound |= static_cast<uint64_t>(sumQ[k] ^ (sumQ[k] >> 63));
    }
    return any == 0 ? 0.0 : (static_cast<double>(bound) + 1.0) * quantum;
}

// The running sum of the steps as samples, the steps cleared for the next
// block, and the bound of each chunk's magnitude.
static KORVANE_VECTOR_BODY void SumSteps(BlockRender* w, double quantum) {
    int64_t sumI = 0, sumQ = 0, carryI = 0, carryQ = 0; // the parts from the sample before
    int64_t chunkI[RenderChunkSamples], chunkQ[RenderChunkSamples];
    for (int c = 0; c * RenderChunkSamples < w->count; c++) {
        int first = c * RenderChunkSamples;
        int count = std::min(RenderChunkSamples, w->count - first);
        int64_t(*step)[4] = w->step + first;
        for (int k = 0; k < count; k++) {
            sumI += step[k][0] + carryI;
            sumQ += step[k][1] + carryQ;
            carryI = step[k][2];
            carryQ = step[k][3];
            chunkI[k] = sumI;
            chunkQ[k] = sumQ;
        }
        std::memset(step, 0, sizeof(step[0]) * count);
        w->peak[c] = ChunkSamples(chunkI, chunkQ, count, quantum, w->i + first, w->q + first);
    }
}

// The samples of the block: the transmissions that reach it and the
// running sum of their steps.
static KORVANE_VECTOR_BODY void SumBlockBody(const RenderPlan* p, BlockRender* w) {
    int used = AddReaching(p, w);
    SumSteps(w, p->quantum);
    if (used > w->count) // the parts that fell past the block
        std::memset(w->step + w->count, 0, sizeof(w->step[0]) * (used - w->count));
}

KORVANE_AVX2_CLONE static void SumBlockAvx2(const RenderPlan* p, BlockRender* w) {
    SumBlockBody(p, w);
}

static void SumBlockPortable(const RenderPlan* p, BlockRender* w) {
    SumBlockBody(p, w);
}

void RenderBlock(const RenderPlan* p, BlockRender* w, long long b) {
    w->first = b * RenderBlockSamples;
    long long left = p->totalSamples - w->first;
    w->count = left < RenderBlockSamples ? static_cast<int>(left) : RenderBlockSamples;
    (CurrentVectorPath() == Avx2Path ? SumBlockAvx2 : SumBlockPortable)(p, w);
    if (p->settings.noise) {
        AddBlockNoise(p->noiseKey, b, p->noiseSigma, w->i, w->q, w->count);
        std::fill(w->peak, w->peak + RenderBlockChunks, HUGE_VAL);
    }
}

void ClearSteps(const RenderPlan* p, BlockRender* w) {
    size_t used = RenderBlockSamples + static_cast<size_t>(p->longest) + 4;
    std::memset(w->step, 0, sizeof(w->step[0]) * used);
}

void BeginRender(SampleRender* r, const RenderSettings* s) {
    PlanRender(&r->plan, s);
    ClearSteps(&r->plan, &r->block);
    r->totalSamples = r->plan.totalSamples;
    r->done = 0;
    r->count = 0;
    r->i = r->block.i;
    r->q = r->block.q;
    r->peak = r->block.peak;
}

int RenderNextBlock(SampleRender* r) {
    if (r->done >= r->totalSamples)
        return r->count = 0;
    RenderBlock(&r->plan, &r->block, r->done / RenderBlockSamples);
    r->count = r->block.count;
    r->done += r->count;
    return r->count;
}
