// Mode S replies in a stretch of magnitudes: the preamble's four pulses,
// placed to a fraction of a sample by the best fit of the signal model's
// rectangles, the amplitude by least squares, and the bits as the most likely
// sequence of pulse positions. At 2 MHz a sample can straddle the boundary of
// two bits, and only the sequence of bits tells what it holds; at higher
// rates the same search comes down to comparing the two halves of each bit.
#include "render/capture_stretch.h"

#include "render/signal_model.h"

#include "model/mode_s_reading.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The gaps of the preamble: slots 1, 3 to 6 and 8, and 10 to 15 before bit 1.
static const int PreambleGapSlots[] = {1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15};
// A pulse weaker than this part of the fitted amplitude is not one; a gap
// stays below the second part of it (a filter of 2 MHz fills the gap between
// the first two pulses by half), and the gaps together below the third.
constexpr double PulsePart = 0.5;
constexpr double GapPart = 0.7;
constexpr double GapsPart = 0.35;

// The windows of the quick scan: 1.5 us holding the first two pulses, 1.5
// us holding the last two, the 2 us gap between and the 3 us gap after.
void PreambleWindowsOf(double perUs, SampleWindow windows[PreambleWindows]) {
    windows[0] = WindowOf(perUs, 0.0, 1.5);
    windows[1] = WindowOf(perUs, 3.5, 5.0);
    windows[2] = WindowOf(perUs, 1.5, 3.5);
    windows[3] = WindowOf(perUs, 5.0, 8.0);
}

// Marks the samples from .. to - 1 where the preamble's pulses stand out
// of the gaps: every reply that PreambleHolds takes passes, and few other
// places do. One loop without branches or comparisons, for the vectoriser.
void MarkModeSPreambles(const CaptureStretch& c, int from, int to, double* marks) {
    const SampleWindow* w = c.preamble;
    // The running sums at each window's ends, and the window's scale.
    const double *s = c.sum + from, *a0 = s + w[0].from, *a1 = s + w[0].to, *b0 = s + w[1].from,
                 *b1 = s + w[1].to, *g0 = s + w[2].from, *g1 = s + w[2].to, *l0 = s + w[3].from,
                 *l1 = s + w[3].to;
    double sa = 0.5 * w[0].scale, sb = 0.5 * w[1].scale, sg = w[2].scale, sl = w[3].scale;
    double threshold = c.threshold;
    for (int k = 0; k < to - from; k++) {
        double pulses = (a1[k] - a0[k]) * sa + (b1[k] - b0[k]) * sb;
        double between = (g1[k] - g0[k]) * sg, later = (l1[k] - l0[k]) * sl;
        marks[k] =
            std::min(pulses - threshold, std::min(0.5 * pulses - between, 0.5 * pulses - later));
    }
}

int ModeSSpan(const CaptureStretch& c, int bits) {
    return static_cast<int>(std::ceil((ModeSDataSlot + 2 * bits + 2) * c.slot)) + 4;
}

namespace {
// The fit of the preamble's pulses at t0: their area and their squares.
struct PulseFit {
    double area, squares;
};
} // namespace

static PulseFit PreambleFit(const CaptureStretch& c, double t0) {
    PulseFit f = {0.0, 0.0};
    for (int slot : ModeSPreambleSlots) {
        double a = t0 + slot * c.slot;
        f.area += PulseArea(c, a, a + c.slot);
        f.squares += PulseSquares(a, a + c.slot);
    }
    return f;
}

// How well the preamble's rectangles fit the magnitudes at t0.
static double PreambleScore(const CaptureStretch& c, double t0) {
    PulseFit f = PreambleFit(c, t0);
    return f.area / std::sqrt(f.squares);
}

// Whether each preamble pulse and the gaps are what a reply of amplitude A sends.
static bool PreambleHolds(const CaptureStretch& c, double t0, double amplitude) {
    for (int slot : ModeSPreambleSlots) {
        double a = t0 + slot * c.slot;
        if (PulseArea(c, a, a + c.slot) < PulsePart * amplitude * PulseSquares(a, a + c.slot))
            return false;
    }
    double gaps = 0.0;
    for (int slot : PreambleGapSlots) {
        double a = t0 + slot * c.slot, gap = PulseArea(c, a, a + c.slot);
        if (gap > GapPart * amplitude * c.slot)
            return false;
        gaps += gap;
    }
    return gaps < GapsPart * amplitude * c.slot * (sizeof PreambleGapSlots / sizeof(int));
}

namespace {
// The most likely bits of a reply at t0 with the amplitude given, by the
// Viterbi algorithm over the bits: a sample is charged to the bit its period
// ends in, and what it should read depends on that bit and the one before
// (whose second half it may share).
struct BitSequence {
    double metric[2]; // squared error of the best sequence ending in a 0 and in a 1
    uint8_t from[ModeS112Bits][2];
    int bits; // decided so far
};
} // namespace

static void AddBit(const CaptureStretch& c, double t0, double amplitude, BitSequence* s) {
    int n = s->bits;
    double a = t0 + (ModeSDataSlot + 2 * n) * c.slot, mid = a + c.slot, e = mid + c.slot;
    double branch[2][2] = {{0.0, 0.0}, {0.0, 0.0}}; // [bit before][this bit]
    int last = static_cast<int>(e) - 1;             // the last sample that ends by e (e > 0)
    for (int j = static_cast<int>(a); j <= last; j++) {
        double before = amplitude * Overlap(j, a - c.slot, a); // second half of the bit before
        double first = amplitude * Overlap(j, a, mid), second = amplitude * Overlap(j, mid, e);
        for (int p = 0; p < 2; p++)
            for (int b = 0; b < 2; b++) {
                double x = (p == 0 ? before : 0.0) + (b == 1 ? first : second);
                branch[p][b] += (c.m[j] - x) * (c.m[j] - x);
            }
    }
    double next[2];
    for (int b = 0; b < 2; b++) {
        int p = s->metric[0] + branch[0][b] <= s->metric[1] + branch[1][b] ? 0 : 1;
        next[b] = s->metric[p] + branch[p][b];
        s->from[n][b] = static_cast<uint8_t>(p);
    }
    s->metric[0] = next[0];
    s->metric[1] = next[1];
    s->bits++;
}

// The bits decided so far as hex digits: the sample the reply's last pulse
// may share with the silence after it is charged first.
static void TraceBits(const CaptureStretch& c, double t0, double amplitude, const BitSequence& s,
                      char* hex) {
    double end = t0 + (ModeSDataSlot + 2 * s.bits) * c.slot;
    double metric[2] = {s.metric[0], s.metric[1]};
    int j = static_cast<int>(end);
    if (end != j) {
        double x = amplitude * Overlap(j, end - c.slot, end); // read when the last bit is 0
        metric[0] += (c.m[j] - x) * (c.m[j] - x);
        metric[1] += c.m[j] * c.m[j];
    }
    int b = metric[0] <= metric[1] ? 0 : 1;
    std::memset(hex, '0', s.bits / 4);
    hex[s.bits / 4] = '\0';
    for (int n = s.bits - 1; n >= 0; n--) {
        if (b == 1)
            hex[n / 4] = HexDigitChar(HexDigitValue(hex[n / 4]) | 8 >> (n % 4));
        b = s.from[n][b];
    }
}

// The fit of the data pulses, one per bit, adjacent halves making one pulse.
static PulseFit DataFit(const CaptureStretch& c, double t0, const char* hex, int bits) {
    PulseFit f = {0.0, 0.0};
    double start = -1.0; // of the pulse being built, in slots
    for (int m = ModeSDataSlot; m <= ModeSDataSlot + 2 * bits; m++) {
        int n = (m - ModeSDataSlot) / 2;
        bool on = m < ModeSDataSlot + 2 * bits && ((HexDigitValue(hex[n / 4]) >> (3 - n % 4)) &
                                                   1) == ((m - ModeSDataSlot) % 2 == 0);
        if (on && start < 0.0)
            start = m;
        if (!on && start >= 0.0) {
            double a = t0 + start * c.slot, b = t0 + m * c.slot;
            f.area += PulseArea(c, a, b);
            f.squares += PulseSquares(a, b);
            start = -1.0;
        }
    }
    return f;
}

// Whether a reply of DF (its first five bits) is a long one.
static bool LongFormat(const char* hex) {
    return HexDigitValue(hex[0]) >= 8;
}

// Whether a reply with this parity remainder can be one: right parity, an
// address overlaid (DF 0, 4, 5, 16, 20, 21, 24 and up), or the interrogator
// code of DF 11 (at most 7 bits).
static bool CredibleParity(const char* hex, unsigned remainder) {
    int df = ModeSDownlinkFormat(hex);
    return remainder == 0 || AddressParityFormat(df) || (df == 11 && remainder < 128);
}

bool DemodulateModeS(const CaptureStretch& c, int start, Detection* reply) {
    double t0 = BestPlace(c, start, PreambleScore);
    if (t0 < 0.0)
        return false;
    PulseFit f = PreambleFit(c, t0);
    double amplitude = f.area / f.squares;
    if (amplitude < c.threshold || !PreambleHolds(c, t0, amplitude))
        return false;
    BitSequence s = {{HUGE_VAL, 0.0}, {}, 0}; // the slot before bit 1 is empty, as after a 1
    while (s.bits < ModeS56Bits)
        AddBit(c, t0, amplitude, &s);
    char hex[ModeS112Digits + 1];
    TraceBits(c, t0, amplitude, s, hex);
    unsigned remainder = ModeSParityRemainder(hex, ModeS56Bits);
    int bits = ModeS56Bits;
    bool room = t0 + (ModeSMaxSlots + 1) * c.slot < c.size;
    if (remainder != 0 && room) {
        char longHex[ModeS112Digits + 1];
        while (s.bits < ModeS112Bits)
            AddBit(c, t0, amplitude, &s);
        TraceBits(c, t0, amplitude, s, longHex);
        unsigned longRemainder = ModeSParityRemainder(longHex, ModeS112Bits);
        if (longRemainder == 0 || LongFormat(longHex)) {
            std::strcpy(hex, longHex);
            remainder = longRemainder;
            bits = ModeS112Bits;
        }
    }
    if (!CredibleParity(hex, remainder))
        return false;
    reply->type = bits == ModeS112Bits ? ModeS112 : ModeS56;
    reply->time = (c.first + t0) / c.perUs;
    // The data pulses must be there: in silence every bit reads as 0, and
    // all zeros have right parity.
    PulseFit data = DataFit(c, t0, hex, bits);
    if (data.area < PulsePart * amplitude * data.squares)
        return false;
    reply->level = 20.0 * std::log10((f.area + data.area) / (f.squares + data.squares));
    std::strcpy(reply->hex, hex);
    reply->remainder = remainder;
    reply->code = 0;
    return true;
}
