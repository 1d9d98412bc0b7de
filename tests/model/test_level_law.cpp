// The level law: 20 dB per decade of range, the 0.5 dB grid, the clamp at
// 0 dBm and nothing below -95 dBm.
#include "model/level_law.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LevelAtRange, FallsTwentyDecibelsPerDecade) {
    const LevelLaw law = {-10.0, 1.0};
    struct Case {
        double range;
        bool heard;
        double dbm;
    };
    const Case cases[] = {{1.0, true, -10.0},     {10.0, true, -30.0},
                          {100.0, true, -50.0},   {0.5, true, -4.0}, // -3.98
                          {1.2, true, -11.5},                        // -11.58
                          {1.3, true, -12.5},                        // -12.28
                          {0.1, true, 0.0},                          // +10 is clamped
                          {0.0, true, 0.0},                          // on the receiver
                          {17782.8, true, -95.0}, {std::pow(10.0, 85.3 / 20.0), false, 0.0}};
    for (const Case& c : cases) {
        double dbm = 99.0;
        EXPECT_EQ(LevelAtRange(law, c.range, &dbm), c.heard) << c.range;
        if (c.heard) {
            EXPECT_EQ(dbm, c.dbm) << c.range;
        }
    }
    double dbm = 0.0;
    ASSERT_TRUE(LevelAtRange({-20.0, 5.0}, 50.0, &dbm));
    EXPECT_EQ(dbm, -40.0);
}
