// Number reading with defined results for every text.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

// Checks four text readers that return whether a number was found and store it through a pointer.
// They skip leading white space, take a sign and stop at the first character that does not fit.
// They differ on overflow: hexadecimal and octal keep the low 32 bits, decimal stops at the
// nearest limit and real goes to infinity. When no number is found the caller's value must stay as
// it was, so a caller can set a default first.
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
        // A start value that no row expects makes a success without a store visible, above all in
        // the rows that read 0.
        int32_t v = 12345;
        ASSERT_TRUE(ScanHex(c.text, &v)) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
    }
}

// A sign must be followed directly by a digit, so "- 1" holds no number. One variable serves all
// three integer readers, and a store by any of them would show in the check after them.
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

// Both limits can be reached exactly, and one step beyond gives the same result as twenty digits
// of 9. Nothing wraps to the other sign.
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

TEST(NumberText, OctalWrapsAndStopsAtEight) {
    int32_t v = 0;
    ASSERT_TRUE(ScanOctal("7700", &v));
    EXPECT_EQ(v, 07700);
    ASSERT_TRUE(ScanOctal("178", &v));
    EXPECT_EQ(v, 017);
    ASSERT_TRUE(ScanOctal("77777777777", &v)); // 33 bits: the low 32 kept
    EXPECT_EQ(v, -1);
}

TEST(NumberText, Real) {
    double d = 0;
    ASSERT_TRUE(ScanReal(" -12.25x", &d));
    EXPECT_EQ(d, -12.25);
    ASSERT_TRUE(ScanReal("1e400", &d));
    EXPECT_TRUE(std::isinf(d) && d > 0);
}
