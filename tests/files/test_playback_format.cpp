// The type word of a playback channel field and its amplitude bits.
#include "files/playback_format.h"

#include <gtest/gtest.h>

// The amplitude is a signed 9-bit number in bits 4 to 12, in half dB: 0x3d8f holds 0x1d8, which is
// 472 - 512 = -40, so -20.0.
TEST(PlaybackFormat, DecodeAmplitude) {
    struct Case {
        int32_t word;
        double dBm;
    } cases[] = {
        {0x3d8f, -20.0}, {0x5c40, -30.0}, {0x1000, -128.0}, {0x2000, 0.0},
        {0x0ff0, 127.5}, {0x7a5f, -45.5}, {0x9ec0, -10.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAmplitude(c.word), c.dBm) << std::hex << c.word;
}

TEST(PlaybackFormat, TypeWord) {
    Entry e = {};
    e.type = ModeS56;
    e.amplitude.value = -20.0;
    e.modeS56.preamble = 15;
    // 0x2000 for the type, 0x1d80 for -20.0 and 0xf for the preamble.
    EXPECT_EQ(TypeWord(&e), 0x3d8f);
    e.type = Atcrbs;
    e.amplitude.value = -30.0;
    // The preamble is still 15 but stays out of this word.
    EXPECT_EQ(TypeWord(&e), 0x5c40);
    e.type = NoType;
    EXPECT_EQ(TypeWord(&e), 0);
    for (double dBm : {0.0, -0.5, -45.5, -95.0}) {
        e.type = Pulse;
        e.amplitude.value = dBm;
        EXPECT_EQ(DecodeAmplitude(TypeWord(&e)), dBm);
    }
}
