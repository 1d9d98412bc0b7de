// The demodulator on synthetic captures: replies of the signal model's
// envelopes at any place between samples, at rates from 2 MHz, with a
// carrier offset in frequency, band-limited, under noise, at any gain.
#include "render/demodulator.h"

#include "model/mode_s.h"
#include "render/signal_model.h"
#include "tests/model/table_fixture.h"

#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Sample = std::complex<double>;

// How a synthetic capture is made.
struct Channel {
    double rate;      // samples per second
    double frequency; // Hz of the carrier's offset
    double band;      // Hz of the low-pass filter's cut-off, 0 for none
    double noise;     // standard deviation of each component, full scale = 1
};

// A capture of the entries' envelopes at their start times (us) and
// amplitudes: each sample the mean over its period of the envelope times
// the carrier, which turns at the channel's frequency offset.
static std::vector<Sample> Capture(const std::vector<const Entry*>& entries,
                                   const std::vector<double>& amplitudes, const Channel& ch,
                                   double duration) {
    int count = static_cast<int>(duration * 1e-6 * ch.rate);
    std::vector<Sample> s(count);
    const double twoPi = 6.283185307179586;
    for (size_t n = 0; n < entries.size(); n++) {
        EnvelopePulse pulses[MaxEnvelopePulses];
        int np = EnvelopeOf(entries[n], pulses);
        double phase = 1.3 * n;
        for (int p = 0; p < np; p++) {
            double a = (entries[n]->startTime + pulses[p].start) * 1e-6 * ch.rate;
            double b = (entries[n]->startTime + pulses[p].end) * 1e-6 * ch.rate;
            for (int j = static_cast<int>(a); j < b && j < count; j++) {
                double low = std::max(a, 1.0 * j), high = std::min(b, j + 1.0);
                double t = (low + high) / 2 / ch.rate;
                s[j] += amplitudes[n] * (high - low) *
                        std::polar(1.0, phase + twoPi * ch.frequency * t);
            }
        }
    }
    if (ch.band > 0.0) { // a windowed-sinc low-pass filter of 31 taps
        std::vector<double> taps(31);
        double total = 0.0;
        for (int k = 0; k < 31; k++) {
            double x = k - 15, f = ch.band / ch.rate;
            double sinc = x == 0 ? 2 * f : std::sin(twoPi * f * x) / (3.141592653589793 * x);
            taps[k] = sinc * (0.54 - 0.46 * std::cos(twoPi * k / 30));
            total += taps[k];
        }
        std::vector<Sample> f(count);
        for (int j = 0; j < count; j++)
            for (int k = 0; k < 31; k++)
                if (j - k + 15 >= 0 && j - k + 15 < count)
                    f[j] += taps[k] / total * s[j - k + 15];
        s = f;
    }
    std::mt19937 g(5);
    std::normal_distribution<double> normal(0.0, 1.0);
    for (Sample& x : s)
        x += ch.noise * Sample(normal(g), normal(g));
    return s;
}

static std::vector<Detection> Demodulate(const std::vector<Sample>& s, double rate,
                                         int block = 4096) {
    static Demodulator d;
    BeginDemodulator(&d, rate);
    std::vector<float> m(s.size());
    for (size_t k = 0; k < s.size(); k++)
        m[k] = static_cast<float>(std::abs(s[k]));
    for (size_t k = 0; k < m.size(); k += block)
        DemodulateMagnitudes(&d, m.data() + k,
                             static_cast<int>(std::min<size_t>(block, m.size() - k)));
    FinishDemodulator(&d);
    return d.found;
}

class DemodulatorTest : public TableTest {
  protected:
    std::vector<const Entry*> entries;
    std::vector<double> amplitudes;

    void AddModeS(const char* data, double start, double amplitude) {
        bool long_ = std::strlen(data) == 28;
        Entry* e = AddEntry(long_ ? ModeS112 : ModeS56, start);
        char* d = long_ ? e->modeS112.data : e->modeS56.data;
        std::strcpy(d, data);
        ApplyModeSParity(d, long_ ? 112 : 56);
        entries.push_back(e);
        amplitudes.push_back(amplitude);
    }
    void AddCode(int code, double start, double amplitude) {
        AddEntry(Atcrbs, start)->atcrbsCode = code;
        entries.push_back(Korvane.EntryTable[Korvane.EntryCount - 1]);
        amplitudes.push_back(amplitude);
    }
    // Replies of both lengths and codes at starts off the sample grid.
    void AddMixture() {
        AddModeS("8D4840D6202CC371C32CE0000000", 20.0, 0.5);
        AddCode(07700, 170.3, 0.3);
        AddModeS("5D4840D6000000", 230.137, 0.2);
        AddModeS("8DA1B2C3E1190000000000000000", 330.61, 0.05);
        AddCode(01234, 470.01, 0.7);
        AddModeS("02E197B0000000", 530.9, 0.1);
    }
};

static std::string Named(const Detection& d) {
    return d.type == Atcrbs ? std::to_string(d.code) : std::string(d.hex);
}

// Every reply once, with its bits or code, at its start within 0.1 us and at
// its level within the tolerance. Replies of a parity that might hold an
// address are left out, as a receiver does until it knows the address.
static void ExpectEveryReply(const std::vector<const Entry*>& entries,
                             const std::vector<double>& amplitudes,
                             const std::vector<Detection>& detections, double levelTolerance,
                             const std::string& what) {
    std::vector<Detection> found;
    for (const Detection& d : detections)
        if (d.remainder == 0)
            found.push_back(d);
    std::string all;
    for (const Detection& d : found)
        all += Named(d) + " " + std::to_string(d.time) + " " + std::to_string(d.level) + " r" +
               std::to_string(d.remainder) + "\n";
    ASSERT_EQ(found.size(), entries.size()) << what << "\n" << all;
    for (size_t n = 0; n < entries.size(); n++) {
        const Entry* e = entries[n];
        const Detection& d = found[n];
        EXPECT_EQ(d.type, e->type) << what << " " << n;
        if (e->type == Atcrbs)
            EXPECT_EQ(d.code, e->atcrbsCode) << what << " " << n;
        else
            EXPECT_STREQ(d.hex, e->type == ModeS112 ? e->modeS112.data : e->modeS56.data)
                << what << " " << n;
        EXPECT_EQ(d.remainder, 0u) << what << " " << n;
        EXPECT_NEAR(d.time, e->startTime, 0.1) << what << " " << n << " " << Named(d);
        EXPECT_NEAR(d.level, 20 * std::log10(amplitudes[n]), levelTolerance) << what << " " << n;
    }
}

TEST_F(DemodulatorTest, FindsEveryReplyAtEveryRateAndOffset) {
    AddMixture();
    struct Case {
        Channel channel;
        double levelTolerance; // dB
    } cases[] = {
        {{2e6, 0.0, 0.0, 0.0}, 0.03},     {{2.4e6, 0.0, 0.0, 0.0}, 0.03},
        {{3.2e6, 0.0, 0.0, 0.0}, 0.03},   {{8e6, 0.0, 0.0, 0.0}, 0.03},
        {{2e6, 100e3, 0.0, 0.0}, 0.2},    {{2.4e6, -100e3, 0.0, 0.0}, 0.2},
        {{2.4e6, 50e3, 1e6, 0.0}, 1.5},   {{2e6, 50e3, 1e6, 0.0}, 1.5},
        {{2.4e6, 30e3, 0.0, 0.005}, 0.5}, {{2e6, -70e3, 1e6, 0.003}, 1.5},
    };
    for (const Case& c : cases) {
        std::string what = std::to_string(c.channel.rate) + " Hz, offset " +
                           std::to_string(c.channel.frequency) + ", band " +
                           std::to_string(c.channel.band) + ", noise " +
                           std::to_string(c.channel.noise);
        std::vector<Detection> found =
            Demodulate(Capture(entries, amplitudes, c.channel, 700.0), c.channel.rate);
        ExpectEveryReply(entries, amplitudes, found, c.levelTolerance, what);
    }
}

// Noise alone, or a preamble with only noise after it, is no reply: no
// Mode S reply of right parity and no ATCRBS code.
TEST_F(DemodulatorTest, FindsNothingInNoiseOrInAPreambleAlone) {
    for (double rate : {2e6, 2.4e6})
        for (double at : {100.0, 100.25, 100.5, 100.75}) {
            entries.clear();
            amplitudes.clear();
            for (int slot : ModeSPreambleSlots) { // the preamble's four pulses alone
                entries.push_back(AddEntry(Pulse, at + ModeSPulseWidth * slot, ModeSPulseWidth));
                amplitudes.push_back(0.5);
            }
            Channel ch = {rate, 20e3, 0.0, 0.02};
            for (const Detection& d : Demodulate(Capture(entries, amplitudes, ch, 20000.0), rate))
                EXPECT_TRUE(d.type != Atcrbs && d.remainder != 0)
                    << Named(d) << " at " << d.time << ", " << rate << " Hz";
        }
}

} // namespace
