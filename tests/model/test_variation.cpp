// Value limits, rounding, draws and stepping across a batch.
#include "model/random_source.h"
#include "model/variation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Fixed cases and seeded draws pin down how values are rounded, limited, drawn and stepped.
// Rounding comes first because the normalisers and DrawUniform give results on its grid. The later
// tests carry one value, code or entry through successive steps, as a batch does, where each
// result is the input of the next step. Tests that draw set the seed first, which makes their
// sequences repeatable.
static const double NaN = std::numeric_limits<double>::quiet_NaN();
static const double Inf = std::numeric_limits<double>::infinity();

// The quotient is rounded and multiplied back: -12.25 / 0.5 is -24.5, which goes to -25 and gives
// -12.5. The 6e9 case needs 2.4e11 steps, more than 32 bits hold.
TEST(Variation, RoundToStepHalvesAwayFromZero) {
    struct Case {
        double x, q, expected;
    } cases[] = {
        {-12.25, 0.5, -12.5}, {12.25, 0.5, 12.5},   {1.2375, 0.025, 1.25}, {0.0, 0.5, 0.0},
        {-0.2, 0.5, 0.0},     {0.1124, 0.025, 0.1}, {6e9, 0.025, 6e9},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundToStep(c.x, c.q), c.expected) << c.x << " by " << c.q;
}

// A step of zero belongs here too, as 1.0 / 0.0 is infinite.
TEST(Variation, RoundToStepOfNonFiniteIsZero) {
    EXPECT_EQ(RoundToStep(NaN, 0.5), 0.0);
    EXPECT_EQ(RoundToStep(Inf, 0.5), 0.0);
    EXPECT_EQ(RoundToStep(-Inf, 0.025), 0.0);
    EXPECT_EQ(RoundToStep(1.0, 0.0), 0.0);
}

// The step count, 2e300, fits no integer type, so the input comes back unrounded.
TEST(Variation, RoundToStepBeyondTheIntegerRangeKeepsTheValue) {
    EXPECT_EQ(RoundToStep(1e300, 0.5), 1e300);
    EXPECT_EQ(RoundToStep(-1e300, 0.5), -1e300);
}

// Levels run from -95 to 0 and level steps from 0 to 95, both by 0.5; widths run from 0.1 to 1600
// and times from 0 to 6e9, both by 0.025. NaN becomes the lower limit, while an infinity goes to
// the limit on its own side.
TEST(Variation, Normalisers) {
    struct Case {
        double (*f)(double);
        double x, expected;
    } cases[] = {
        {NormalizeLevel, 0.2, 0.0},        {NormalizeLevel, -0.2, 0.0},
        {NormalizeLevel, -95.3, -95.0},    {NormalizeLevel, -12.25, -12.5},
        {NormalizeLevel, NaN, -95.0},      {NormalizeLevel, Inf, 0.0},
        {NormalizeLevel, -Inf, -95.0},     {NormalizeWidth, 0.05, 0.1},
        {NormalizeWidth, 1600.01, 1600.0}, {NormalizeWidth, 0.1124, 0.1},
        {NormalizeWidth, NaN, 0.1},        {NormalizeWidth, Inf, 1600.0},
        {NormalizeTime, -3.0, 0.0},        {NormalizeTime, 7e9, 6e9},
        {NormalizeTime, 1.0124, 1.0},      {NormalizeTime, NaN, 0.0},
        {NormalizeTime, -Inf, 0.0},        {NormalizeLevelStep, 96.0, 95.0},
        {NormalizeLevelStep, -1.0, 0.0},   {NormalizeLevelStep, 3.3, 3.5},
        {NormalizeLevelStep, NaN, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.f(c.x), c.expected) << c.x;
}

// The draw is rounded after it is made, so a bound off the grid can give a result outside the
// range: -12.25 becomes -12.5.
TEST(Variation, DrawUniformOfAnEmptyRangeIsTheBound) {
    SeedRandom(7);
    for (int i = 0; i < 20; i++)
        EXPECT_DOUBLE_EQ(DrawUniform(-12.25, -12.25, 0.5), -12.5);
}

// Both bounds are multiples of 0.025 (400 and 800 steps), so rounding cannot carry a draw past
// them.
TEST(Variation, DrawUniformStaysOnTheGridBetweenTheBounds) {
    SeedRandom(11);
    for (int i = 0; i < 1000; i++) {
        double v = DrawUniform(10.0, 20.0, 0.025);
        ASSERT_GE(v, 10.0);
        ASSERT_LE(v, 20.0);
        // 0.025 has no exact binary form, hence the tolerance.
        ASSERT_NEAR(std::round(v / 0.025) * 0.025, v, 1e-9);
    }
}

TEST(Variation, DrawPreambleGivesOnlyTheFivePatterns) {
    SeedRandom(3);
    int seen[16] = {};
    for (int i = 0; i < 2000; i++)
        seen[DrawPreamble()]++;
    for (int p = 0; p < 16; p++) {
        // These are the four-bit values with at least three bits set: 0111, 1011, 1101, 1110 and
        // 1111.
        bool allowed = p == 7 || p == 11 || p == 13 || p == 14 || p == 15;
        EXPECT_EQ(seen[p] > 0, allowed) << p;
    }
    EXPECT_GT(seen[15], seen[14]);
}

// Mask 0070 frees the middle octal digit, so 01234 may become 01204 to 01274. With mask 0 nothing
// may change.
TEST(Variation, DrawCodeChangesOnlyMaskedBits) {
    SeedRandom(5);
    EXPECT_EQ(DrawCode(01234, 0), 01234);
    for (int i = 0; i < 200; i++)
        ASSERT_EQ(DrawCode(01234, 0070) & ~0070, 01234 & ~0070);
}

// The masked bits count as a number of their own and wrap without a carry: under 0070, 01274 steps
// up to 01204 and the digit 2 stays.
TEST(Variation, StepCodeCountsInTheMaskedBits) {
    struct Case {
        int code, mask;
        bool up;
        int expected;
    } cases[] = {
        {4095, 4095, true, 0},      {0, 4095, false, 4095},      {01234, 0070, true, 01244},
        {01274, 0070, true, 01204}, {01204, 0070, false, 01274}, {01234, 0, true, 01234},
        {5, 4095, true, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepCode(c.code, c.mask, c.up), c.expected) << std::oct << c.code;
}

TEST(Variation, StepValueAndClampingAcrossABatch) {
    VariedValue v = {};
    v.value = -10.0;
    v.step = 4.0;
    v.mode = Increment;
    double expected[] = {-10, -6, -2, 0, 0};
    for (double x : expected) {
        // The limit is applied before each use, not by the step: -2 steps to 2, which becomes 0
        // here, then 0 steps to 4 and becomes 0 again.
        v.value = NormalizeLevel(v.value);
        EXPECT_DOUBLE_EQ(v.value, x);
        StepValue(&v);
    }
    // Random mode leaves the value to a draw, so StepValue must not touch it, even though 1.0 is
    // above the level limit.
    v.mode = Random;
    v.value = 1.0;
    StepValue(&v);
    EXPECT_EQ(v.value, 1.0);
}

TEST(Variation, AdvanceStartByMode) {
    Entry t = {};
    t.startTime = 100.0;
    t.spacing.value = 500.0;
    for (double start : {100.0, 600.0, 1100.0}) {
        EXPECT_DOUBLE_EQ(t.startTime, start);
        AdvanceStart(&t);
    }
    EXPECT_DOUBLE_EQ(t.startTime, 1600.0);

    // The start moves by the current spacing before the spacing grows: 0 + 10 = 10, then 10 + 12 =
    // 22, which leaves the spacing at 14.
    t.startTime = 0.0;
    t.spacing.value = 10.0;
    t.spacing.step = 2.0;
    t.spacing.mode = Increment;
    AdvanceStart(&t);
    AdvanceStart(&t);
    EXPECT_DOUBLE_EQ(t.startTime, 22.0);
    EXPECT_DOUBLE_EQ(t.spacing.value, 14.0);

    t.spacing.mode = Random;
    // Equal bounds make the draw certain. The new spacing is drawn before it is added: 22 + 7 =
    // 29, not 22 + 14.
    t.spacing.min = t.spacing.max = 7.0;
    AdvanceStart(&t);
    EXPECT_DOUBLE_EQ(t.startTime, 29.0);
    EXPECT_DOUBLE_EQ(t.spacing.value, 7.0);

    // A mode outside the known ones leaves the start where it is.
    t.spacing.mode = 9;
    AdvanceStart(&t);
    EXPECT_DOUBLE_EQ(t.startTime, 29.0);
}
