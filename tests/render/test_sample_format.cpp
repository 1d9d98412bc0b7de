// The byte layout of each sample format, the rounding of each component and
// the count of samples clipped at full scale.
#include "render/sample_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Encodes with the peak given and with no known peak; both must agree.
static std::vector<unsigned char> Encode(SampleFormat f, const std::vector<double>& i,
                                         const std::vector<double>& q, long* clipped,
                                         double peak = HUGE_VAL) {
    std::vector<unsigned char> out(i.size() * SampleBytes(f)), unbounded(out.size());
    *clipped = EncodeSamples(f, i.data(), q.data(), static_cast<int>(i.size()), peak, out.data());
    long again = EncodeSamples(f, i.data(), q.data(), static_cast<int>(i.size()), HUGE_VAL,
                               unbounded.data());
    EXPECT_EQ(out, unbounded);
    EXPECT_EQ(*clipped, again);
    return out;
}

TEST(SampleFormat, EachFormatLaysOutIThenQ) {
    const std::vector<double> i = {0.0, 1.0, 0.5, -0.25};
    const std::vector<double> q = {-1.0, 0.0, -0.5, 0.002};
    struct Case {
        SampleFormat format;
        std::vector<unsigned char> bytes;
    } cases[] = {
        // 127.5 + 127.5 x, halves up: 0 gives 128.
        {Uc8, {128, 0, 255, 128, 191, 64, 96, 128}},
        // 127 x: 0.5 is 63.5, up to 64; -0.5 up to -63; -0.25 is -31.75, to -32.
        {Sc8, {0x00, 0x81, 0x7F, 0x00, 0x40, 0xC1, 0xE0, 0x00}},
        // 32767 x, little-endian: -1 is -32767 (0x8001), 0.002 is 65.5 up to 66.
        {Sc16,
         {0x00, 0x00, 0x01, 0x80, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x40, 0x01, 0xC0, 0x00, 0xE0, 0x42,
          0x00}},
    };
    for (const Case& c : cases) {
        long clipped = -1;
        EXPECT_EQ(Encode(c.format, i, q, &clipped, 1.0), c.bytes) << c.format;
        EXPECT_EQ(clipped, 0);
    }
}

TEST(SampleFormat, ComponentsBeyondFullScaleAreClippedAndCounted) {
    const std::vector<double> i = {1.5, 0.0, 1.0, 0.3, -7.0};
    const std::vector<double> q = {0.0, -1.01, -1.0, 0.3, 9.0};
    long clipped = 0;
    EXPECT_EQ(Encode(Uc8, i, q, &clipped),
              (std::vector<unsigned char>{255, 128, 128, 0, 255, 0, 166, 166, 0, 255}));
    EXPECT_EQ(clipped, 3); // full scale itself is not clipped
    EXPECT_EQ(Encode(Sc16, i, q, &clipped)[0], 0xFF);
    EXPECT_EQ(clipped, 3);
}

TEST(SampleFormat, NamesAreTheLowerCaseOnes) {
    SampleFormat f = Uc8;
    EXPECT_TRUE(SampleFormatNamed("sc16", &f));
    EXPECT_EQ(f, Sc16);
    EXPECT_TRUE(SampleFormatNamed("sc8", &f));
    EXPECT_EQ(f, Sc8);
    EXPECT_TRUE(SampleFormatNamed("uc8", &f));
    EXPECT_EQ(f, Uc8);
    for (const char* name : {"UC8", "s16", "", "sc16 "})
        EXPECT_FALSE(SampleFormatNamed(name, &f)) << name;
    EXPECT_EQ(SampleBytes(Uc8), 2);
    EXPECT_EQ(SampleBytes(Sc8), 2);
    EXPECT_EQ(SampleBytes(Sc16), 4);
}

TEST(SampleFormat, LongRunsAreEncodedPieceByPiece) {
    // More samples than one piece, and a count that is not a multiple of it.
    std::vector<double> i(1000), q(1000);
    for (size_t k = 0; k < i.size(); k++) {
        i[k] = (static_cast<double>(k % 256) - 127.5) / 127.5;
        q[k] = -i[k];
    }
    long clipped = -1;
    std::vector<unsigned char> bytes = Encode(Uc8, i, q, &clipped, 1.0);
    ASSERT_EQ(bytes.size(), 2000u);
    for (size_t k = 0; k < i.size(); k++) {
        ASSERT_EQ(bytes[2 * k], k % 256) << k;
        ASSERT_EQ(bytes[2 * k + 1], 255 - k % 256) << k;
    }
    EXPECT_EQ(clipped, 0);
}
