// ATCRBS replies in a stretch of magnitudes: the framing pulses F1 and F2
// 20.3 us apart, each alone between gaps that no Mode S pulse has on both
// sides, placed to a fraction of a sample by the best fit of the signal
// model's rectangles; then the code pulses at their positions between.
#include "render/capture_stretch.h"

#include "render/signal_model.h"

#include <algorithm>
#include <cmath>

// A pulse weaker than this part of the framing pulses' amplitude is not one,
// nor a gap as strong; the gaps together stay below the second part of it
// (noise 16 dB below the pulses is 0.14 of it), and F1 and F2 each above the third.
constexpr double PulsePart = 0.5;
constexpr double GapPart = 0.5;
constexpr double GapsPart = 0.25;
constexpr double FramingPart = 0.7;

static double PositionStart(const CaptureStretch& c, double t0, int p) {
    return t0 + p * AtcrbsSpacing * c.perUs;
}

// Whether the gaps after the positions (from 0.1 us after each pulse to
// 0.1 us before the next one) are empty for a reply of the amplitude: none
// holds a pulse, and together they hold no more than noise.
static bool GapsHold(const CaptureStretch& c, double t0, double amplitude) {
    double area = 0.0, length = 0.0;
    for (int p = 0; p < AtcrbsF2Position; p++) {
        double a = PositionStart(c, t0, p) + (AtcrbsPulseWidth + 0.1) * c.perUs;
        double b = PositionStart(c, t0, p + 1) - 0.1 * c.perUs, gap = PulseArea(c, a, b);
        if (gap > GapPart * amplitude * (b - a))
            return false;
        area += gap;
        length += b - a;
    }
    return area < GapsPart * amplitude * length;
}

// Whether F1 and F2 each have most of their common amplitude.
static bool FramingBalanced(const CaptureStretch& c, double t0, double amplitude) {
    for (int p : {0, AtcrbsF2Position}) {
        double a = PositionStart(c, t0, p), b = a + AtcrbsPulseWidth * c.perUs;
        if (PulseArea(c, a, b) < FramingPart * amplitude * PulseSquares(a, b))
            return false;
    }
    return true;
}

// The windows of the quick scan: F1, F2, and the gaps from 0.25 to 0.75 us
// before F1, after F1 and before F2.
void FramingWindowsOf(double perUs, SampleWindow windows[FramingWindows]) {
    double f2 = AtcrbsF2Position * AtcrbsSpacing;
    windows[0] = WindowOf(perUs, 0.0, AtcrbsPulseWidth);
    windows[1] = WindowOf(perUs, f2, f2 + AtcrbsPulseWidth);
    windows[2] = WindowOf(perUs, -0.75, -0.25);
    windows[3] = WindowOf(perUs, 0.75, 1.25);
    windows[4] = WindowOf(perUs, f2 - 0.75, f2 - 0.25);
}

// Marks the samples from .. to - 1 where F1 and F2 may begin: two pulses
// within 12 dB of each other, with the gaps around them. Below 2.2 MHz a
// pulse of 0.45 us is shorter than a sample and shares itself between two,
// and where it falls the clean sample of the 1 us gap before F2 moves by
// one: there each pulse is the stronger of its window here and one sample
// on, and the gap before F2 the weaker. One loop without branches or
// comparisons, for the vectoriser.
// On: the neighbour (in samples) taken as well, 0 or 1; a constant, so
// that the loop's loads stay contiguous for the vectoriser.
template <int On>
static void MarkFraming(const CaptureStretch& c, int from, int to, double* marks) {
    // The running sums at each window's ends, and the window's scale.
    const double* low[FramingWindows];
    const double* high[FramingWindows];
    double scale[FramingWindows];
    for (int w = 0; w < FramingWindows; w++) {
        low[w] = c.sum + from + c.framing[w].from;
        high[w] = c.sum + from + c.framing[w].to;
        scale[w] = c.framing[w].scale;
    }
    double threshold = c.framingThreshold;
    auto mean = [&](int w, int k) { return (high[w][k] - low[w][k]) * scale[w]; };
    for (int k = 0; k < to - from; k++) {
        double first = std::max(mean(0, k), mean(0, k + On));
        double second = std::max(mean(1, k), mean(1, k + On));
        double weaker = std::min(first, second), stronger = std::max(first, second);
        double gaps =
            std::max(std::max(mean(2, k), mean(3, k)), std::min(mean(4, k), mean(4, k + On)));
        marks[k] =
            std::min(weaker - threshold, std::min(weaker - 0.25 * stronger, 0.5 * weaker - gaps));
    }
}

void MarkAtcrbsFraming(const CaptureStretch& c, int from, int to, double* marks) {
    if (AtcrbsPulseWidth * c.perUs < 1.0)
        MarkFraming<1>(c, from, to, marks);
    else
        MarkFraming<0>(c, from, to, marks);
}

int AtcrbsSpan(const CaptureStretch& c) {
    return static_cast<int>(std::ceil((AtcrbsF2Position * AtcrbsSpacing + 1.0) * c.perUs)) + 4;
}

// The area and squares of the pulses at the positions in the set (bit p for position p).
static void PositionsFit(const CaptureStretch& c, double t0, int positions, double* area,
                         double* squares) {
    *area = *squares = 0.0;
    for (int p = 0; p < AtcrbsPositions; p++)
        if ((positions >> p) & 1) {
            double a = PositionStart(c, t0, p), b = a + AtcrbsPulseWidth * c.perUs;
            *area += PulseArea(c, a, b);
            *squares += PulseSquares(a, b);
        }
}

constexpr int Framing = 1 | 1 << AtcrbsF2Position;

// How well F1 and F2 fit the magnitudes at t0.
static double FramingScore(const CaptureStretch& c, double t0) {
    double area, squares;
    PositionsFit(c, t0, Framing, &area, &squares);
    return area / std::sqrt(squares);
}

// The code the positions send, or -1 for a set no reply sends (X, or a
// framing pulse missing).
static int CodeOfPositions(int positions) {
    int code = 0;
    for (int p = 0; p < AtcrbsPositions; p++) {
        bool sent = (positions >> p) & 1;
        int bit = AtcrbsPositionBits[p];
        if ((bit == AtcrbsAlwaysSent && !sent) || (bit == AtcrbsNeverSent && sent))
            return -1;
        if (bit >= 0 && sent)
            code |= 1 << bit;
    }
    return code;
}

bool DemodulateAtcrbs(const CaptureStretch& c, int start, Detection* reply) {
    double t0 = BestPlace(c, start, FramingScore), area, squares;
    if (t0 < 0.0)
        return false;
    PositionsFit(c, t0, Framing, &area, &squares);
    double amplitude = area / squares;
    if (amplitude < c.framingThreshold || !FramingBalanced(c, t0, amplitude) ||
        !GapsHold(c, t0, amplitude))
        return false;
    int positions = 0;
    for (int p = 0; p < AtcrbsPositions; p++) {
        double a = PositionStart(c, t0, p), b = a + AtcrbsPulseWidth * c.perUs;
        if (PulseArea(c, a, b) >= PulsePart * amplitude * PulseSquares(a, b))
            positions |= 1 << p;
    }
    int code = CodeOfPositions(positions);
    if (code < 0)
        return false;
    PositionsFit(c, t0, positions, &area, &squares);
    reply->type = Atcrbs;
    reply->time = (c.first + t0) / c.perUs;
    reply->level = 20.0 * std::log10(area / squares);
    reply->hex[0] = '\0';
    reply->remainder = 0;
    reply->code = code;
    return true;
}
