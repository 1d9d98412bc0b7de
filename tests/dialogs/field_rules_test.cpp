// The window-free field rules: which character each filter refuses, the bit
// list order, and the reading of bit numbers and preambles.
#include "dialogs/field_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

// Checks the dialogs' text and number rules as plain functions, with no window open. The character
// filters and the bit list order run from tables of cases, each with a PrintTo that GoogleTest
// uses to describe a case in its reports. Bit numbers and preambles have direct tests of their
// limits, of empty input and of what a refusal leaves behind.
struct RejectCase {
    FieldFilterKind kind;
    bool negatives;
    const char* text;
    int firstRejected;
};

void PrintTo(const RejectCase& c, std::ostream* out) {
    *out << "kind " << c.kind << (c.negatives ? " with minus" : "") << " \"";
    // Bytes outside printable ASCII are shown as hex escapes. The mask with 0xFF matters where
    // char is signed: there the byte e4 would otherwise print as ffffffe4. The stream is set back
    // to decimal for whatever is printed next.
    for (const char* p = c.text; *p; p++)
        if (*p >= ' ' && *p <= '~')
            *out << *p;
        else
            *out << "\\x" << std::hex << (static_cast<unsigned>(*p) & 0xFF) << std::dec;
    *out << '"';
}

class FirstRejected : public ::testing::TestWithParam<RejectCase> {};

// The result is an index from 0, or -1 when the whole text is accepted.
TEST_P(FirstRejected, FindsTheFirstRefusedCharacter) {
    const RejectCase& c = GetParam();
    EXPECT_EQ(FirstRejectedChar(c.kind, c.text, c.negatives), c.firstRejected) << c.text;
}

// The same text can change verdict with the minus flag: "-5" passes with it and is refused at 0
// without it. In "1.2." the first point is fine and the second, at index 3, is refused.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, FirstRejected,
    ::testing::Values(
        RejectCase{DecimalChars, false, "", -1}, RejectCase{DecimalChars, false, "1.2", -1},
        RejectCase{DecimalChars, false, "1.2.", 3}, // the second point
        RejectCase{DecimalChars, false, ".5", -1}, RejectCase{DecimalChars, true, "-5", -1},
        RejectCase{DecimalChars, true, "5-", 1}, // a minus after a digit
        RejectCase{DecimalChars, true, "--5", 1},
        RejectCase{DecimalChars, false, "-5", 0},    // no minus at all
        RejectCase{DecimalChars, false, "  0.0", 0}, // the padding of "%5.1f"
        RejectCase{DecimalChars, false, "1e5", 1}, RejectCase{DecimalChars, false, "1,5", 1},
        RejectCase{OctalChars, false, "01234567", -1}, RejectCase{OctalChars, false, "0008", 3},
        RejectCase{OctalChars, false, "9", 0}, RejectCase{DigitChars, false, "0123456789", -1},
        RejectCase{DigitChars, false, "12a4", 2}, RejectCase{DigitChars, false, "-1", 0},
        RejectCase{HexChars, false, "0123456789abcdefABCDEF", -1},
        RejectCase{HexChars, false, "8g1", 1}, RejectCase{HexChars, false, "8D ", 2},
        RejectCase{HexChars, false, "\xe4", 0})); // an 8-bit character

using BitList = std::array<uint8_t, 8>;

// A list has eight slots, and 0 marks an empty one.
struct BitListCase {
    BitList in;
    int highest;
    BitList out;
};

void PrintTo(const BitListCase& c, std::ostream* out) {
    // Read as int because a uint8_t would be printed as a character.
    for (int b : c.in)
        *out << b << ' ';
    *out << "highest " << c.highest;
}

class BitListOrder : public ::testing::TestWithParam<BitListCase> {};

TEST_P(BitListOrder, SortsDropsRepeatsAndOutOfRange) {
    // A copy, since the parameter is const and the list is rearranged in place.
    BitListCase c = GetParam();
    NormalizeBitList(c.in.data(), c.highest);
    EXPECT_EQ(c.in, c.out);
}

// With 56 as the highest bit, {57, 56, 0, 1, 0, 255, 0, 0} loses 57 and 255, the remaining 56 and
// 1 are sorted, and zeros fill the other six slots. Both the limit itself and the number after it
// are tried, for 56 and for 112.
INSTANTIATE_TEST_SUITE_P(
    Lists, BitListOrder,
    ::testing::Values(BitListCase{{7, 3, 7, 0, 120, 1, 0, 0}, 112, {1, 3, 7, 0, 0, 0, 0, 0}},
                      BitListCase{{0, 0, 0, 0, 0, 0, 0, 9}, 112, {9, 0, 0, 0, 0, 0, 0, 0}},
                      BitListCase{{8, 7, 6, 5, 4, 3, 2, 1}, 112, {1, 2, 3, 4, 5, 6, 7, 8}},
                      BitListCase{{5, 5, 5, 5, 5, 5, 5, 5}, 112, {5, 0, 0, 0, 0, 0, 0, 0}},
                      BitListCase{{57, 56, 0, 1, 0, 255, 0, 0}, 56, {1, 56, 0, 0, 0, 0, 0, 0}},
                      BitListCase{{112, 113, 0, 0, 0, 0, 0, 0}, 112, {112, 0, 0, 0, 0, 0, 0, 0}},
                      BitListCase{{0, 0, 0, 0, 0, 0, 0, 0}, 112, {0, 0, 0, 0, 0, 0, 0, 0}}));

// Zero is the answer for anything refused, which works because bit numbers start at 1. The limit
// is an argument: 57 is refused when the highest bit is 56.
TEST(BitNumber, ReadsOnlyNumbersInRange) {
    EXPECT_EQ(ReadBitNumber("5", 112), 5);
    EXPECT_EQ(ReadBitNumber("112", 112), 112);
    EXPECT_EQ(ReadBitNumber("113", 112), 0);
    EXPECT_EQ(ReadBitNumber("200", 112), 0);
    EXPECT_EQ(ReadBitNumber("57", 56), 0);
    EXPECT_EQ(ReadBitNumber("", 112), 0);
    EXPECT_EQ(ReadBitNumber("-3", 112), 0);
    EXPECT_EQ(ReadBitNumber("4294967301", 112), 0); // would wrap to 5 without saturation
}

TEST(BitNumber, ShowsZeroAsEmpty) {
    // Room for three digits and the terminator, as "112" needs.
    char text[4];
    FormatBitNumber(0, text);
    EXPECT_STREQ(text, "");
    FormatBitNumber(112, text);
    EXPECT_STREQ(text, "112");
}

TEST(Preamble, OutOfRangeBecomesFifteen) {
    EXPECT_EQ(ClampPreamble(16), 15);
    // A value below the range also becomes 15, not the nearer end 0.
    EXPECT_EQ(ClampPreamble(-1), 15);
    EXPECT_EQ(ClampPreamble(0), 0);
    EXPECT_EQ(ClampPreamble(15), 15);
}

TEST(Preamble, ReadsOnlyTheFirstCharacter) {
    // Begins at a value no case expects, so a read that stores nothing is noticed.
    int32_t p = 7;
    EXPECT_TRUE(ReadPreamble("a", &p));
    EXPECT_EQ(p, 10);
    EXPECT_TRUE(ReadPreamble("3F", &p)); // "F3" would give 15
    EXPECT_EQ(p, 3);
    EXPECT_FALSE(ReadPreamble("", &p));
    EXPECT_FALSE(ReadPreamble("g", &p));
    EXPECT_FALSE(ReadPreamble(" 5", &p)); // the space is the character read
    // The three refused reads left the 3 from the last good one in place.
    EXPECT_EQ(p, 3);
}

} // namespace
