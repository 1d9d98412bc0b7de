// The demodulator's stream: the magnitudes held (those still to be looked
// at and a little before), the level of the noise, and the scans for the
// starts of Mode S preambles and ATCRBS framing pulses over them. A start
// is a run of samples that may begin a reply; the best of the run is tried.
#include "render/demodulator.h"

#include "model/front_end.h"
#include "render/capture_stretch.h"
#include "render/signal_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// A pulse must stand this far above the noise's level (the tenth
// percentile of the magnitudes: the noise's in all but the busiest captures).
constexpr double FloorMargin = 4.0;
// An ATCRBS pulse, which no parity protects, 10 dB above the noise's mean
// magnitude (2.7 times the tenth percentile of Gaussian noise's).
constexpr double FramingFloorMargin = 8.6;
// Nor 50 dB or more below the block's strongest sample: a filter's ringing
// or a spur, where no noise hides it.
constexpr double FramingRange = 0.00316;
constexpr double FloorPercentile = 0.1;
constexpr int FloorSamples = 4096; // of each block, spread over it
// The least mean magnitude of a pulse whatever the noise (full scale = 1):
// four steps of a 16-bit sample.
constexpr double LeastPulse = 4.0 / 32767.0;
// Replies of one kind closer than this are one (us).
constexpr double SameReply = 1.0;

void BeginDemodulator(Demodulator* d, double rate) {
    d->rate = rate;
    d->slot = ModeSPulseWidth * rate * 1e-6;
    d->magnitude.clear();
    d->sum.assign(1, 0.0);
    d->first = 0;
    d->next[0] = d->next[1] = 0;
    d->floor = d->peak = 0.0f;
    d->samples = 0;
    d->found.clear();
}

// The tenth percentile of the block's magnitudes, from at most FloorSamples of them.
static float NoiseFloor(const float* m, int count) {
    int step = std::max(1, count / FloorSamples);
    static thread_local std::vector<float> some;
    some.clear();
    for (int k = 0; k < count; k += step)
        some.push_back(m[k]);
    auto at = some.begin() + static_cast<long>(FloorPercentile * (some.size() - 1));
    std::nth_element(some.begin(), at, some.end());
    return *at;
}

static CaptureStretch StretchOf(const Demodulator* d) {
    CaptureStretch c = {};
    c.m = d->magnitude.data();
    c.sum = d->sum.data();
    c.size = static_cast<int>(d->magnitude.size());
    c.first = d->first;
    c.perUs = d->rate * 1e-6;
    c.slot = d->slot;
    c.threshold = std::max(LeastPulse, FloorMargin * d->floor);
    c.framingThreshold =
        std::max(LeastPulse, std::max(FramingFloorMargin * d->floor, FramingRange * d->peak));
    PreambleWindowsOf(c.perUs, c.preamble);
    FramingWindowsOf(c.perUs, c.framing);
    return c;
}

// How far before a start the scans look (us): the gaps before F1.
constexpr double Before = 1.0;

namespace {
struct ReplyScan {
    void (*mark)(const CaptureStretch&, int, int, double*);
    bool (*demodulate)(const CaptureStretch&, int, Detection*);
};
} // namespace

// Tries the middle of each run of samples that may start a reply, from the
// scan's next sample to limit (local), and returns where the next scan
// starts: at a run still open at limit.
static int Scan(const CaptureStretch& c, const ReplyScan& s, int from, int limit, bool last,
                std::vector<double>* marks, std::vector<Detection>* found) {
    if (marks->size() < static_cast<size_t>(limit - from)) // grown once, never cleared
        marks->resize(static_cast<size_t>(limit - from));
    s.mark(c, from, limit, marks->data());
    const double* mark = marks->data() - from; // by local sample number
    int k = from;
    while (k < limit) {
        if (mark[k] <= 0.0) {
            k++;
            continue;
        }
        int end = k + 1;
        while (end < limit && mark[end] > 0.0)
            end++;
        if (end == limit && !last)
            return k; // the run may go on
        Detection reply;
        if (s.demodulate(c, (k + end - 1) / 2, &reply))
            found->push_back(reply);
        k = end;
    }
    return k;
}

static const ReplyScan Scans[2] = {{MarkModeSPreambles, DemodulateModeS},
                                   {MarkAtcrbsFraming, DemodulateAtcrbs}};

// Looks at the starts that have every sample they may need (all of them at the end).
static void ScanHeld(Demodulator* d, bool end) {
    CaptureStretch c = StretchOf(d);
    int before = static_cast<int>(std::ceil(Before * c.perUs)) + 1;
    int spans[2] = {ModeSSpan(c, end ? ModeS56Bits : ModeS112Bits), AtcrbsSpan(c)};
    for (int s = 0; s < 2; s++) {
        int from = std::max(static_cast<int>(d->next[s] - d->first), before);
        int limit = c.size - spans[s];
        if (limit > from)
            d->next[s] = d->first + Scan(c, Scans[s], from, limit, end, &d->marks, &d->found);
    }
}

// Drops the magnitudes that no scan looks at again.
static void DropLooked(Demodulator* d) {
    int before = static_cast<int>(std::ceil(Before * d->rate * 1e-6)) + 2;
    long long keep = std::min(d->next[0], d->next[1]) - before;
    int drop = static_cast<int>(std::max(0LL, keep - d->first));
    if (drop == 0)
        return;
    d->magnitude.erase(d->magnitude.begin(), d->magnitude.begin() + drop);
    double base = d->sum[drop];
    d->sum.erase(d->sum.begin(), d->sum.begin() + drop);
    for (double& s : d->sum)
        s -= base;
    d->first += drop;
}

// Continues the running sums (sum[-1] the sum so far) over count
// magnitudes, four at a time: each step adds the four's total, found apart
// from the chain of sums, so that the chain is a quarter as long.
static void AddRunningSums(const float* m, int count, double* sum) {
    double s = sum[-1];
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        double a = m[k], ab = a + m[k + 1], abc = ab + m[k + 2], abcd = abc + m[k + 3];
        sum[k] = s + a;
        sum[k + 1] = s + ab;
        sum[k + 2] = s + abc;
        sum[k + 3] = s += abcd;
    }
    for (; k < count; k++)
        sum[k] = s += m[k];
}

void DemodulateMagnitudes(Demodulator* d, const float* magnitudes, int count) {
    if (count <= 0)
        return;
    d->floor = NoiseFloor(magnitudes, count);
    d->peak = *std::max_element(magnitudes, magnitudes + count);
    d->magnitude.insert(d->magnitude.end(), magnitudes, magnitudes + count);
    size_t held = d->sum.size();
    d->sum.resize(held + static_cast<size_t>(count));
    AddRunningSums(magnitudes, count, d->sum.data() + held);
    d->samples += count;
    ScanHeld(d, false);
    DropLooked(d);
}

static bool SameReplyAs(const Detection& a, const Detection& b) {
    return a.type == b.type && std::fabs(a.time - b.time) < SameReply &&
           std::strcmp(a.hex, b.hex) == 0 && a.code == b.code;
}

// The end of a reply's air time (us after the capture's start).
static double EndOf(const Detection& d) {
    return d.time + TransmissionTypes[d.type].airTime;
}

// Drops the ATCRBS replies read inside a Mode S reply of right parity: its
// air time is its own, and noise can make its data look like framing pulses.
static void DropFramingInModeS(std::vector<Detection>* found) {
    std::vector<Detection> kept;
    double modeSEnd = -1.0; // of the latest Mode S reply of right parity so far
    for (size_t k = 0; k < found->size(); k++) {
        const Detection& d = (*found)[k];
        if (d.type != Atcrbs) {
            if (d.remainder == 0)
                modeSEnd = std::max(modeSEnd, EndOf(d));
            kept.push_back(d);
            continue;
        }
        bool inside = d.time < modeSEnd;
        for (size_t j = k + 1; j < found->size() && (*found)[j].time < EndOf(d) && !inside; j++)
            inside = (*found)[j].type != Atcrbs && (*found)[j].remainder == 0;
        if (!inside)
            kept.push_back(d);
    }
    found->swap(kept);
}

void FinishDemodulator(Demodulator* d) {
    ScanHeld(d, true);
    std::vector<Detection>& f = d->found;
    std::stable_sort(f.begin(), f.end(),
                     [](const Detection& a, const Detection& b) { return a.time < b.time; });
    // A run broken by noise may find a reply twice.
    f.erase(std::unique(f.begin(), f.end(), SameReplyAs), f.end());
    DropFramingInModeS(&f);
}

namespace {
// The magnitude of every pair of 8-bit codes, I in the high byte.
struct ByteMagnitudes {
    float of[1 << 16];
};
} // namespace

static ByteMagnitudes MakeByteMagnitudes(SampleFormat format) {
    ByteMagnitudes t;
    for (int code = 0; code < 1 << 16; code++) {
        unsigned char pair[2] = {static_cast<unsigned char>(code >> 8),
                                 static_cast<unsigned char>(code)};
        float i, q;
        DecodeSamples(format, pair, 1, &i, &q);
        t.of[code] = std::sqrt(i * i + q * q);
    }
    return t;
}

void SampleMagnitudes(SampleFormat format, const unsigned char* in, int count, float* out) {
    if (format == Uc8 || format == Sc8) {
        static const ByteMagnitudes Uc8Table = MakeByteMagnitudes(Uc8);
        static const ByteMagnitudes Sc8Table = MakeByteMagnitudes(Sc8);
        const float* of = (format == Uc8 ? Uc8Table : Sc8Table).of;
        for (int k = 0; k < count; k++)
            out[k] = of[in[2 * k] << 8 | in[2 * k + 1]];
        return;
    }
    constexpr int Chunk = 1024;
    float i[Chunk], q[Chunk];
    for (int done = 0; done < count; done += Chunk) {
        int n = std::min(Chunk, count - done);
        DecodeSamples(format, in + static_cast<long>(done) * SampleBytes(format), n, i, q);
        for (int k = 0; k < n; k++)
            out[done + k] = std::sqrt(i[k] * i[k] + q[k] * q[k]);
    }
}

void DemodulateSamples(Demodulator* d, SampleFormat format, const unsigned char* in,
                       long long count) {
    constexpr int Chunk = 1 << 16; // samples per look at their magnitudes
    std::vector<float> magnitudes(static_cast<size_t>(std::min<long long>(Chunk, count)));
    for (long long done = 0; done < count; done += Chunk) {
        int n = static_cast<int>(std::min<long long>(Chunk, count - done));
        SampleMagnitudes(format, in + done * SampleBytes(format), n, magnitudes.data());
        DemodulateMagnitudes(d, magnitudes.data(), n);
    }
}

bool CaptureLongEnough(const Demodulator* d) {
    double length = d->samples / d->rate * 1e6;
    if (length >= ShortestCapture)
        return true;
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText,
                  "the capture is too short: %lld samples, %.1f us at %.0f samples per second, "
                  "less than one reply (%.0f us)",
                  d->samples, length, d->rate, ShortestCapture);
    ShowMessage(nullptr);
    return false;
}
