// Software playback: the envelopes of the transmissions, each sample the
// mean of their sum over the sample period, plus optional noise. A block
// is made from the transmissions that reach it alone, from a plan made
// once: each adds each of its pulses straight to the block's samples it
// covers (the part of the first and last sample after and before its
// edges, the whole amplitude to those between), leaving out the samples
// before the block. The parts are whole numbers of a small quantum, so the
// sums are exact: a sample no pulse covers is exactly zero however much
// went on before, and neither the order of the sums nor where the blocks
// begin changes a sample, so blocks can be rendered on any thread. Memory
// stays the same whatever the length of the scenario, and the work is a
// few operations per pulse and per sample.
#include "render/sample_render.h"

#include "model/entry_table.h"
#include "model/random_source.h"
#include "render/render_team.h"
#include "render/sample_noise.h"
#include "render/signal_model.h"
#include "render/vector_path.h"
#include "render/wait_point.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

constexpr double Pi = 3.14159265358979323846;

double LinearAmplitude(double dBm, double fullScale) {
    return std::pow(10.0, (dBm - fullScale) / 20.0);
}

namespace {
// The amplitudes of the 0.5 dB grid and the carriers of the phases. The
// carriers are the same for every render and made once; the amplitudes
// are made again when the full scale changes.
struct LevelsAndPhases {
    double levelAmplitude[RenderLevelSteps];   // of 0, -0.5, .. -95 dBm
    double coarsePhase[RenderCoarsePhases][2]; // cosine and sine of 2 pi k / 256
    double finePhase[RenderFinePhases][2];     // of 2 pi k / RandomRange
    double fullScale;
    bool levelsMade, phasesMade;
};
} // namespace

// The carrier of each phase, 2 pi k / RandomRange, from the cosine and sine of
// its coarse and fine parts (k = 128 coarse + fine) by the angle sum, each
// within a unit of the last place of the library's value for the angle.
static void Tabulate(LevelsAndPhases* t, double fullScale) {
    if (!t->levelsMade || t->fullScale != fullScale) {
        for (int k = 0; k < RenderLevelSteps; k++)
            t->levelAmplitude[k] = LinearAmplitude(-0.5 * k, fullScale);
        t->fullScale = fullScale;
        t->levelsMade = true;
    }
    if (t->phasesMade)
        return;
    for (int k = 0; k < RenderCoarsePhases; k++) {
        t->coarsePhase[k][0] = std::cos(2 * Pi * k / RenderCoarsePhases);
        t->coarsePhase[k][1] = std::sin(2 * Pi * k / RenderCoarsePhases);
    }
    for (int k = 0; k < RenderFinePhases; k++) {
        t->finePhase[k][0] = std::cos(2 * Pi * k / RandomRange);
        t->finePhase[k][1] = std::sin(2 * Pi * k / RandomRange);
    }
    t->phasesMade = true;
}

// The amplitude of a level, from the table when it is on the grid.
static double AmplitudeOf(const LevelsAndPhases* t, double dBm) {
    double step = -2.0 * dBm;
    int k = static_cast<int>(step);
    if (k >= 0 && k < RenderLevelSteps && k == step)
        return t->levelAmplitude[k];
    return LinearAmplitude(dBm, t->fullScale);
}

namespace {
// What the whole table spans, in us of the file's time model (all 0 for
// an empty table), and its loudest amplitude.
struct TableExtent {
    double lastEnd; // the end of the last transmission
    double longest; // the air time of the longest
    double loudest; // full scale = 1
};
} // namespace

// The one reading of the records, which are scattered over the store: of
// each transmission from .. to - 1, its start in us (in p->start until the
// phases are placed), the last sample it adds to (the last edge may add to
// the sample after the one it falls in) and its amplitude (in
// p->amplitude[k][0] until then).
static TableExtent GatherEntries(RenderPlan* p, const LevelsAndPhases* t, int from, int to) {
    TableExtent x = {0.0, 0.0, 0.0};
    for (int k = from; k < to; k++) {
        const Entry* e = Korvane.EntryTable[k];
        double duration = EntryDuration(e);
        double amplitude = AmplitudeOf(t, e->amplitude.value);
        double start = (e->startTime + p->settings.lead) * p->samplesPerUs;
        x.lastEnd = std::max(x.lastEnd, e->startTime + duration);
        x.longest = std::max(x.longest, duration);
        x.loudest = std::max(x.loudest, amplitude);
        p->start[k] = e->startTime;
        p->lastSample[k] = static_cast<long long>(start + duration * p->samplesPerUs) + 1;
        p->amplitude[k][0] = amplitude;
    }
    return x;
}

// The most transmissions that reach one sample at once (a transmission
// reaches the sample after its end as well), of starts in us in order.
static int MostAtOnce(const double* startUs, int count, double reachUs) {
    int most = 0;
    for (int k = 0, first = 0; k < count; k++) {
        while (startUs[first] < startUs[k] - reachUs)
            first++;
        most = std::max(most, k - first + 1);
    }
    return most;
}

// The quantum: a power of two small enough for the precision of the
// samples, large enough that twice the loudest sum (room for the sums of
// the parts as they are added, which may pass the final sample) stays
// within 2^51 quanta.
static void ChooseQuantum(RenderPlan* p, double loudestSum) {
    int exponent = 0;
    std::frexp(2.0 * loudestSum, &exponent);
    p->quantum = std::ldexp(1.0, exponent - 51);
    p->roundBias = 1.5 * std::ldexp(1.0, exponent + 1);
}

// Adding the bias (1.5 × 2^52 quanta) and taking it away rounds a number
// of less than 2^51 quanta in magnitude to whole quanta, halves to even.
static inline double Whole(double roundBias, double x) {
    return (x + roundBias) - roundBias;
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

// Each transmission's start in samples and amplitude at its carrier phase,
// from .. to - 1, from what GatherEntries left and the drawn phases.
static void PlaceTransmissions(RenderPlan* p, const LevelsAndPhases* t, const uint16_t* phases,
                               int from, int to) {
    for (int k = from; k < to; k++) {
        double amplitude = p->amplitude[k][0];
        const double* coarse = t->coarsePhase[phases[k] / RenderFinePhases];
        const double* fine = t->finePhase[phases[k] % RenderFinePhases];
        double cosine = coarse[0] * fine[0] - coarse[1] * fine[1];
        double sine = coarse[1] * fine[0] + coarse[0] * fine[1];
        p->start[k] = (p->start[k] + p->settings.lead) * p->samplesPerUs;
        p->amplitude[k][0] = Whole(p->roundBias, amplitude * cosine);
        p->amplitude[k][1] = Whole(p->roundBias, amplitude * sine);
    }
}

// Fewer entries than this a helper are read faster than the team wakes.
constexpr int PlanSliceEntries = 2048;

namespace {
// A plan made by the calling thread and the team's helpers: one of them
// draws the phases in table order while the others read the records, and
// then place the transmissions, in slices of the table, one a thread (all
// of them on the calling thread when it has no helpers).
struct PlanWork {
    RenderPlan* plan;
    const LevelsAndPhases* tables;
    int slices;
    std::atomic<int> unread;            // slices whose records are still being read
    std::atomic<bool> measured;         // the quantum is chosen
    std::atomic<int> drawn;             // transmissions whose phases are drawn
    WaitPoint measuring, drawing;       // of measured, of drawn
    TableExtent extent[MaxTeamHelpers]; // of each slice
    uint16_t phase[MaxEntries];         // of each transmission, drawn in table order
};
} // namespace

static void SliceOf(const PlanWork* w, int slice, int* from, int* to) {
    long long entries = w->plan->entries;
    *from = static_cast<int>(entries * slice / w->slices);
    *to = static_cast<int>(entries * (slice + 1) / w->slices);
}

// Gives out the phases a slice at a time, in table order.
static void DrawPhases(PlanWork* w) {
    for (int slice = 0, k = 0; slice < w->slices; slice++) {
        int from, to;
        SliceOf(w, slice, &from, &to);
        for (; k < to; k++)
            w->phase[k] = static_cast<uint16_t>(NextRandom());
        w->drawn.store(to);
        w->drawing.Notify();
    }
}

// The length of the render and its quantum, from the extent of the table,
// which is the same however the table is sliced: each part is the largest
// of its slices'.
static void Measure(PlanWork* w) {
    TableExtent x = w->extent[0];
    for (int k = 1; k < w->slices; k++) {
        x.lastEnd = std::max(x.lastEnd, w->extent[k].lastEnd);
        x.longest = std::max(x.longest, w->extent[k].longest);
        x.loudest = std::max(x.loudest, w->extent[k].loudest);
    }
    RenderPlan* p = w->plan;
    p->totalSamples =
        static_cast<long long>(std::ceil((x.lastEnd + 2 * p->settings.lead) * p->samplesPerUs));
    p->blocks = (p->totalSamples + RenderBlockSamples - 1) / RenderBlockSamples;
    p->longest = x.longest * p->samplesPerUs;
    double reachUs = x.longest + 2.0 / p->samplesPerUs;
    ChooseQuantum(p, MostAtOnce(p->start, p->entries, reachUs) * x.loudest);
}

// Reads a slice of the records and, once the quantum is chosen (by the
// thread that reads the last slice) and the slice's phases are drawn,
// places its transmissions, whose parts of the plan are still in this
// thread's cache.
static void PlanSlice(PlanWork* w, int slice) {
    int from, to;
    SliceOf(w, slice, &from, &to);
    w->extent[slice] = GatherEntries(w->plan, w->tables, from, to);
    if (w->unread.fetch_sub(1) == 1) {
        Measure(w);
        w->measured.store(true);
        w->measuring.Notify();
    }
    w->measuring.Wait([w] { return w->measured.load(); });
    w->drawing.Wait([w, to] { return w->drawn.load() >= to; });
    PlaceTransmissions(w->plan, w->tables, w->phase, from, to);
}

// Helper 1 draws the phases from the start, as they take longer than any
// slice; the calling thread and the other helpers take a slice each.
static void PlanOnTeam(void* context, int index) {
    PlanWork* w = static_cast<PlanWork*>(context);
    if (index == 1)
        DrawPhases(w);
    else
        PlanSlice(w, std::max(index - 1, 0));
}

// Every transmission of the plan, on the calling thread and helpers of the
// team: the same plan whoever reads which slice.
static void PlanTransmissions(PlanWork* w, int helpers) {
    w->slices = std::max(helpers, 1);
    w->unread.store(w->slices);
    w->measured.store(false);
    w->drawn.store(0);
    if (helpers > 0 && RunOnTeam(helpers, PlanOnTeam, w))
        return;
    w->slices = 1;
    w->unread.store(1);
    DrawPhases(w);
    PlanSlice(w, 0);
}

void PlanRender(RenderPlan* p, const RenderSettings* s) {
    PlanRenderOnThreads(p, s, 1);
}

void PlanRenderOnThreads(RenderPlan* p, const RenderSettings* s, int threads) {
    static LevelsAndPhases tables;
    static PlanWork work;
    p->settings = *s;
    p->samplesPerUs = s->rate * 1e-6;
    double noisePower = std::pow(10.0, (s->noiseDbm - s->fullScale) / 10.0);
    p->noiseSigma = s->noise ? std::sqrt(noisePower / 2.0) : 0.0;
    p->entries = Korvane.EntryCount;
    Tabulate(&tables, s->fullScale);
    work.plan = p;
    work.tables = &tables;
    PlanTransmissions(&work,
                      std::min({threads - 1, MaxTeamHelpers, p->entries / PlanSliceEntries}));
    PlaceEdges(p);
    p->noiseKey = 0;
    for (int k = 0; k < 5; k++) // 75 bits of the generator, 15 at a time
        p->noiseKey = p->noiseKey << 15 ^ static_cast<uint64_t>(NextRandom());
}

// How close to a sample boundary an edge at t (samples) is put on it; that
// of a later edge bounds the closeness of every edge before it.
static inline double Closeness(double t) {
    return std::max(t, 1.0) * 0x1p-46;
}

// The sample an edge at t (samples) falls in, and the part of that
// sample's period after it. An edge is computed in doubles of samples since
// the render's first and so rounded by a few units of their last place;
// one that close to a sample boundary is on it, so that a sample beside a
// pulse whose edge falls on its boundary is exactly as silent as any other.
// farthest bounds that closeness for every edge of the transmission, so
// that most edges need no closeness of their own.
static KORVANE_VECTOR_BODY long long SampleOf(double t, double farthest, double* after) {
    long long j = static_cast<long long>(t);
    double part = t - static_cast<double>(j);
    *after = part;
    if (part > farthest && part < 1.0 - farthest)
        return j;
    double near = Closeness(t);
    if (part <= near)
        *after = 0.0;
    else if (part >= 1.0 - near) {
        *after = 0.0;
        j++;
    }
    return j;
}

namespace {
// Where pulses go: the samples of the block, and how to round to the
// render's quanta, held apart from the render so that the compiler keeps
// them in registers.
struct PulseSink {
    SampleSum* sum;
    long long first; // sample number of sum[0]
    double roundBias;
    double farthest; // the closeness of the transmission's last edge (see SampleOf)
};
} // namespace

// A pulse of (ai, aq), whole quanta, from t0 to t1 (samples): the sample
// t0 falls in gains the part of its period after t0, the samples up to the
// one t1 falls in the whole amplitude, and that one loses the part after
// t1, so that each sample is the mean over its period. Each edge's part of
// the sample after it is rounded to whole quanta and the part of its own
// sample is the rest, so that every sum is exact. The samples before the
// block are left out.
static KORVANE_VECTOR_BODY void AddPulse(PulseSink s, double t0, double t1, double ai, double aq) {
    double after0, after1;
    long long j0 = SampleOf(t0, s.farthest, &after0) - s.first;
    long long j1 = SampleOf(t1, s.farthest, &after1) - s.first;
    if (j1 < 0)
        return;
    double riseI = Whole(s.roundBias, ai * after0), riseQ = Whole(s.roundBias, aq * after0);
    double fallI = Whole(s.roundBias, -ai * after1), fallQ = Whole(s.roundBias, -aq * after1);
    if (j1 == j0) {
        s.sum[j0].i += -riseI - fallI;
        s.sum[j0].q += -riseQ - fallQ;
        return;
    }
    if (j0 >= 0) {
        s.sum[j0].i += ai - riseI;
        s.sum[j0].q += aq - riseQ;
    }
    for (long long j = std::max(j0 + 1, 0LL); j < j1; j++) {
        s.sum[j].i += ai;
        s.sum[j].q += aq;
    }
    s.sum[j1].i -= fallI;
    s.sum[j1].q -= fallQ;
}

static inline int LowestBit(uint64_t word) {
    return __builtin_ctzll(word);
}

// A Mode S reply has a rising edge where a slot with a pulse follows one
// without, and a falling edge where one without follows one with, so that
// touching slots make one pulse: each rise pairs with the next fall, which
// may be in the next word.
static KORVANE_VECTOR_BODY void AddModeSReply(PulseSink sink, const double* slotEdge,
                                              const Entry* e, double start, double ai, double aq) {
    ModeSSlots s = ModeSSlotsOf(e);
    uint64_t before = 0; // the slot before each word's first, in bit 0
    double rise = 0.0;   // the rising edge of a pulse that goes on into the next word
    for (int w = 0; w * 64 <= s.count; w++) {
        const double* edge = slotEdge + 64 * w;
        uint64_t slots = s.words[w], previous = slots << 1 | before;
        uint64_t rises = slots & ~previous, falls = previous & ~slots;
        if (before != 0) {
            AddPulse(sink, rise, start + edge[LowestBit(falls)], ai, aq);
            falls &= falls - 1;
        }
        for (; rises != 0; rises &= rises - 1, falls &= falls - 1) {
            rise = start + edge[LowestBit(rises)];
            if (falls == 0)
                break;
            AddPulse(sink, rise, start + edge[LowestBit(falls)], ai, aq);
        }
        before = slots >> 63;
    }
}

// Adds the pulses of transmission k.
static KORVANE_VECTOR_BODY void AddTransmission(const RenderPlan* p, PulseSink sink, int k) {
    const Entry* e = Korvane.EntryTable[k];
    sink.farthest = Closeness(static_cast<double>(p->lastSample[k] + 1));
    double start = p->start[k], ai = p->amplitude[k][0], aq = p->amplitude[k][1];
    switch (e->type) {
    case ModeS56:
    case ModeS112:
        AddModeSReply(sink, p->slotEdge, e, start, ai, aq);
        break;
    case Atcrbs:
        for (int sent = AtcrbsPositionsSent(e->atcrbsCode), n = 0; sent != 0; sent >>= 1, n++)
            if (sent & 1)
                AddPulse(sink, start + p->atcrbsEdge[n][0], start + p->atcrbsEdge[n][1], ai, aq);
        break;
    case Pulse:
        AddPulse(sink, start, start + e->width.value * p->samplesPerUs, ai, aq);
        break;
    default:
        break;
    }
}

// Adds every transmission that reaches the block: those that start before
// it ends and add to a sample at or after its first, and the bound of the
// magnitude of each chunk they reach. Returns the places used, those past
// the block included.
static KORVANE_VECTOR_BODY int AddReachingBody(const RenderPlan* p, BlockRender* w) {
    double end = static_cast<double>(w->first + w->count);
    double earliest = static_cast<double>(w->first) - p->longest - 2.0;
    int k =
        static_cast<int>(std::lower_bound(p->start, p->start + p->entries, earliest) - p->start);
    PulseSink sink = {w->sum, w->first, p->roundBias, 0.0};
    long long used = 0;
    for (; k < p->entries && p->start[k] < end; k++) {
        long long last = p->lastSample[k] - w->first; // in the block's places
        if (last < 0)
            continue;
        AddTransmission(p, sink, k);
        long long from = std::max(static_cast<long long>(p->start[k]) - w->first, 0LL);
        double bound = std::max(std::fabs(p->amplitude[k][0]), std::fabs(p->amplitude[k][1]));
        for (long long c = from / RenderChunkSamples; c <= last / RenderChunkSamples; c++)
            w->reach[c] += bound;
        used = std::max(used, last + 2);
    }
    return static_cast<int>(used);
}

// The pulses added on each path: with AVX2 the samples a pulse covers
// whole take two at a time, and the shorter instructions speed the rest.
KORVANE_AVX2_CLONE static int AddReachingAvx2(const RenderPlan* p, BlockRender* w) {
    return AddReachingBody(p, w);
}

static int AddReachingPortable(const RenderPlan* p, BlockRender* w) {
    return AddReachingBody(p, w);
}

// Takes the samples of a chunk out of the sums and clears their places.
static KORVANE_VECTOR_BODY void TakeChunk(SampleSum* sum, int count, double* i, double* q) {
    for (int k = 0; k < count; k++) {
        i[k] = sum[k].i;
        q[k] = sum[k].q;
    }
    std::memset(sum, 0, sizeof(SampleSum) * count);
}

// Gives each chunk of the block its samples: a chunk that no transmission
// reaches is zero (kept from the last time it was).
static KORVANE_VECTOR_BODY void TakeBlockBody(BlockRender* w) {
    for (int c = 0; c * RenderChunkSamples < w->count; c++) {
        int first = c * RenderChunkSamples;
        int count = std::min(RenderChunkSamples, w->count - first);
        if (w->reach[c] != 0.0)
            TakeChunk(w->sum + first, count, w->i + first, w->q + first);
        else if (w->peak[c] != 0.0) {
            std::memset(w->i + first, 0, sizeof(double) * count);
            std::memset(w->q + first, 0, sizeof(double) * count);
        }
        w->peak[c] = w->reach[c];
    }
}

KORVANE_AVX2_CLONE static void TakeBlockAvx2(BlockRender* w) {
    TakeBlockBody(w);
}

static void TakeBlockPortable(BlockRender* w) {
    TakeBlockBody(w);
}

void RenderBlock(const RenderPlan* p, BlockRender* w, long long b) {
    w->first = b * RenderBlockSamples;
    long long left = p->totalSamples - w->first;
    w->count = left < RenderBlockSamples ? static_cast<int>(left) : RenderBlockSamples;
    bool avx2 = CurrentVectorPath() == Avx2Path;
    int used = (avx2 ? AddReachingAvx2 : AddReachingPortable)(p, w);
    (avx2 ? TakeBlockAvx2 : TakeBlockPortable)(w);
    // The parts that fell past the block, and the bounds of all.
    if (used > w->count)
        std::memset(w->sum + w->count, 0, sizeof(SampleSum) * (used - w->count));
    std::fill(w->reach, w->reach + (used + RenderChunkSamples - 1) / RenderChunkSamples + 1, 0.0);
    if (p->settings.noise) {
        AddBlockNoise(p->noiseKey, b, p->noiseSigma, w->i, w->q, w->count);
        std::fill(w->peak, w->peak + RenderBlockChunks, HUGE_VAL);
    }
}

void ClearBlockRender(const RenderPlan* p, BlockRender* w) {
    size_t used = RenderBlockSamples + static_cast<size_t>(p->longest) + 4;
    std::memset(w->sum, 0, sizeof(SampleSum) * used);
    std::fill(w->reach, w->reach + RenderReachChunks, 0.0);
    std::fill(w->peak, w->peak + RenderBlockChunks, 0.0); // and the samples zero
    std::memset(w->i, 0, sizeof w->i);
    std::memset(w->q, 0, sizeof w->q);
}

void BeginRender(SampleRender* r, const RenderSettings* s) {
    PlanRender(&r->plan, s);
    ClearBlockRender(&r->plan, &r->block);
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
