// Number reading with defined results for every text.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

// Digits past the eighth push the earliest ones out: "123456789" is 36 bits, so its leading 1
// drops and 0x23456789 stays. The 32 bits are then read as signed, which makes "ffffffff" -1, and
// negating 0x80000000 gives the same bits again. A prefix with no hex digit after it still counts
// as a number, the 0 before the x.
TEST(NumberText, HexKeepsTheLowThirtyTwoBits) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"3d8f", 0x3D8F},
        {"  7d0\n", 0x7D0},
        {"0x1F", 0x1F},
        {"0XfF", 0xFF},
        {"-1", -1},
        {"+10", 16},
        {"ffffffff", -1},
        {"1ffffffff", -1},
        {"123456789", 0x23456789},
        {"80000000", INT32_MIN},
        {"fc0g", 0xFC0},
        {"0x", 0},
        {"0xz", 0},
        {"-80000000", INT32_MIN},
    };
    for (const Case& c : cases) {
        // 12345 is none of the expected values, so a scan that returned true without storing would
        // fail.
        int32_t v = 12345;
        ASSERT_TRUE(ScanHex(c.text, &v)) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

// The inline reading of a number that starts with its first digit gives
// what the reading of any text gives, and leaves the rest to it.
TEST(NumberText, HexFromItsFirstDigitAsAnyText) {
    // "\xff" and "3" are separate literals because a hex escape takes in every hex digit that
    // follows it.
    const char* texts[] = {"0",
                           "00000000000000000001",
                           "7",
                           "f",
                           "F",
                           "fFfF",
                           "123456789",
                           "ffffffffff",
                           "80000000",
                           "7fffffff",
                           "0x",
                           "0x1",
                           "0X",
                           "0Xg",
                           "0xx1",
                           "00x1",
                           "1x2",
                           "9g",
                           "a-1",
                           "b 2",
                           "c\td",
                           "d\n",
                           "e\r\n",
                           "1\v2",
                           "0\f",
                           "3\xff",
                           "\xff"
                           "3",
                           "-0",
                           "+f",
                           " 5",
                           "\n5",
                           "\r5",
                           "",
                           "g",
                           "x1",
                           "-",
                           "0-1",
                           "1+1"};
    for (const char* t : texts) {
        // Equal starting values let a text that neither reader accepts compare equal, provided
        // both leave their output alone.
        int32_t fast = 99, any = 99;
        bool fastRead = ScanHex(t, &fast);
        bool anyRead = ScanHexText(t, &any);
        EXPECT_EQ(fastRead, anyRead) << '"' << t << '"';
        EXPECT_EQ(fast, any) << '"' << t << '"';
    }
    // The loop only compares the two readers with each other; these fixed results catch an error
    // they share.
    int32_t v = 0;
    ASSERT_TRUE(ScanHex("fFfF", &v));
    EXPECT_EQ(v, 0xFFFF);
    ASSERT_TRUE(ScanHex("1x2", &v));
    EXPECT_EQ(v, 1);
}

// A sign counts only with a digit directly behind it, so "- 1" is refused. One v passes through
// all three integer scans, and a store by any of them shows in the check after them.
TEST(NumberText, TextWithoutANumberLeavesTheValue) {
    const char* texts[] = {"", "\n", " \t", "zz", "-", "+x", "- 1"};
    for (const char* t : texts) {
        int32_t v = 77;
        EXPECT_FALSE(ScanHex(t, &v)) << '"' << t << '"';
        EXPECT_FALSE(ScanDecimal(t, &v)) << '"' << t << '"';
        EXPECT_FALSE(ScanOctal(t, &v)) << '"' << t << '"';
        EXPECT_EQ(v, 77);
        double d = 1.5;
        EXPECT_FALSE(ScanReal(t, &d)) << '"' << t << '"';
        EXPECT_EQ(d, 1.5);
    }
}

// Unlike hex and octal, decimal clamps: 2147483648, one past the maximum, gives INT32_MAX instead
// of wrapping negative.
TEST(NumberText, DecimalSaturates) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
        {" 42abc", 42},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        int32_t v = 0;
        ASSERT_TRUE(ScanDecimal(c.text, &v)) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

// In "178" the 8 ends the number, leaving octal 17, which is 15.
TEST(NumberText, OctalWrapsAndStopsAtEight) {
    int32_t v = 0;
    ASSERT_TRUE(ScanOctal("7700", &v));
    EXPECT_EQ(v, 07700);
    ASSERT_TRUE(ScanOctal("178", &v));
    EXPECT_EQ(v, 017);
    ASSERT_TRUE(ScanOctal("77777777777", &v)); // 33 bits: the low 32 kept
    EXPECT_EQ(v, -1);
}

// Overflow counts as a successful read: 1e400 exceeds the largest double, about 1.8e308, and
// yields infinity. The sign is tested separately because isinf accepts both infinities.
TEST(NumberText, Real) {
    double d = 0;
    ASSERT_TRUE(ScanReal(" -12.25x", &d));
    EXPECT_EQ(d, -12.25);
    ASSERT_TRUE(ScanReal("1e400", &d));
    EXPECT_TRUE(std::isinf(d) && d > 0);
}
