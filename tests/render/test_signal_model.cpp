// The envelope of each transmission type: preamble pulses by nibble, the
// half of each bit period that carries the pulse, dropped bits, the ATCRBS
// positions of each code digit, and the single pulse.
#include "render/signal_model.h"

#include "tests/model/table_fixture.h"

#include <cstring>
#include <vector>

namespace {

class SignalModelTest : public TableTest {
  protected:
    static std::vector<EnvelopePulse> Envelope(const Entry* e) {
        EnvelopePulse pulses[MaxEnvelopePulses];
        int n = EnvelopeOf(e, pulses);
        EXPECT_LE(n, MaxEnvelopePulses);
        return std::vector<EnvelopePulse>(pulses, pulses + n);
    }
    // The pulse starts of an envelope, each pulse checked to last width us.
    static std::vector<double> Starts(const std::vector<EnvelopePulse>& pulses, double width) {
        std::vector<double> starts;
        for (const EnvelopePulse& p : pulses) {
            EXPECT_NEAR(p.end - p.start, width, 1e-9);
            starts.push_back(p.start);
        }
        return starts;
    }
};

TEST_F(SignalModelTest, PreambleNibbleEnablesItsPulses) {
    struct Case {
        int nibble;
        std::vector<double> starts;
    } cases[] = {{15, {0.0, 1.0, 3.5, 4.5}},
                 {0, {}},
                 {8, {0.0}},
                 {4, {1.0}},
                 {2, {3.5}},
                 {1, {4.5}},
                 {5, {1.0, 4.5}},
                 {13, {0.0, 1.0, 4.5}}};
    for (const Case& c : cases) {
        Entry* e = AddEntry(ModeS56, 0.0);
        e->modeS56.preamble = c.nibble;
        std::vector<double> starts = Starts(Envelope(e), 0.5);
        starts.resize(starts.size() - 56); // the data pulses follow the preamble
        EXPECT_EQ(starts, c.starts) << "nibble " << c.nibble;
    }
}

TEST_F(SignalModelTest, EachBitPulsesInTheFirstHalfForOneAndTheSecondForZero) {
    Entry* e = AddEntry(ModeS56, 0.0);
    e->modeS56.preamble = 0;
    std::strcpy(e->modeS56.data, "A0000000000001"); // bits 1 and 3 and 56 set
    std::vector<double> starts = Starts(Envelope(e), 0.5);
    ASSERT_EQ(starts.size(), 56u);
    EXPECT_DOUBLE_EQ(starts[0], 8.0);  // bit 1: one
    EXPECT_DOUBLE_EQ(starts[1], 9.5);  // bit 2: zero
    EXPECT_DOUBLE_EQ(starts[2], 10.0); // bit 3: one
    EXPECT_DOUBLE_EQ(starts[3], 11.5); // bit 4: zero
    EXPECT_DOUBLE_EQ(starts[54], 62.5);
    EXPECT_DOUBLE_EQ(starts[55], 63.0); // bit 56 ends with the 64 us air time
}

TEST_F(SignalModelTest, DroppedBitsSendNeitherHalf) {
    Entry* e = AddEntry(ModeS112, 0.0);
    std::strcpy(e->modeS112.data, "FFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    e->modeS112.droppedBits[0] = 1;
    e->modeS112.droppedBits[1] = 60;
    e->modeS112.droppedBits[2] = 112;
    std::vector<EnvelopePulse> pulses = Envelope(e);
    ASSERT_EQ(pulses.size(), 4u + 112 - 3);
    for (const EnvelopePulse& p : pulses) {
        bool inDropped = (p.end > 8.0 && p.start < 9.0) || (p.end > 67.0 && p.start < 68.0) ||
                         (p.end > 119.0 && p.start < 120.0);
        EXPECT_FALSE(inDropped) << p.start;
    }
    EXPECT_DOUBLE_EQ(pulses[4].start, 9.0);       // bit 2
    EXPECT_DOUBLE_EQ(pulses.back().start, 118.0); // bit 111
}

TEST_F(SignalModelTest, AtcrbsCodeDigitsPickTheirPositions) {
    // Position k of F1, C1 A1 C2 A2 C4 A4 X B1 D1 B2 D2 B4 D4, F2 starts at 1.45 k us.
    struct Case {
        int code; // octal ABCD
        std::vector<int> positions;
    } cases[] = {
        {00000, {0, 14}},
        {01000, {0, 2, 14}},                                      // A1
        {02000, {0, 4, 14}},                                      // A2
        {04000, {0, 6, 14}},                                      // A4
        {00100, {0, 8, 14}},                                      // B1
        {00400, {0, 12, 14}},                                     // B4
        {00010, {0, 1, 14}},                                      // C1
        {00040, {0, 5, 14}},                                      // C4
        {00001, {0, 9, 14}},                                      // D1
        {00002, {0, 11, 14}},                                     // D2
        {00004, {0, 13, 14}},                                     // D4
        {07777, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}}, // X never
    };
    for (const Case& c : cases) {
        Entry* e = AddEntry(Atcrbs, 0.0);
        e->atcrbsCode = c.code;
        std::vector<double> starts = Starts(Envelope(e), 0.45);
        std::vector<double> expected;
        for (int p : c.positions)
            expected.push_back(1.45 * p);
        ASSERT_EQ(starts.size(), expected.size()) << std::oct << c.code;
        for (size_t k = 0; k < starts.size(); k++)
            EXPECT_NEAR(starts[k], expected[k], 1e-9) << std::oct << c.code;
    }
    EXPECT_NEAR(1.45 * 14, 20.3, 1e-9); // F2
}

TEST_F(SignalModelTest, PulseIsOneRectangleOfItsWidthAndNoTypeSendsNothing) {
    std::vector<EnvelopePulse> pulses = Envelope(AddEntry(Pulse, 0.0, 2.5));
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_DOUBLE_EQ(pulses[0].start, 0.0);
    EXPECT_DOUBLE_EQ(pulses[0].end, 2.5);
    EXPECT_TRUE(Envelope(AddEntry(NoType, 0.0)).empty());
}

} // namespace
