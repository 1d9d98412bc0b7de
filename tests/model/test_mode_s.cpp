// Mode S digit helpers, counting and drawing under a mask, the parity and
// the inversion of listed bits.
#include "model/mode_s.h"

#include "model/random_source.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks in-place edits of Mode S messages held as hex text, where the leftmost digit carries the
// first bits. Most tests copy a row's text into a local buffer, call one function on it and
// compare the whole string, so a changed digit outside the intended ones shows up as well. The
// random tests depend on call order: they seed, record the coming numbers, then seed again with
// the same value before the call under test. The parity tests also use the fact that the parity is
// XORed onto the last six digits, so a second call undoes the first.
TEST(HexDigits, ValuesAndCharacters) {
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('a'), 10);
    EXPECT_EQ(HexDigitValue('F'), 15);
    EXPECT_EQ(HexDigitValue('g'), 0);
    EXPECT_EQ(HexDigitValue('\0'), 0);
    EXPECT_EQ(HexDigitChar(0), '0');
    EXPECT_EQ(HexDigitChar(9), '9');
    EXPECT_EQ(HexDigitChar(10), 'A');
    EXPECT_EQ(HexDigitChar(15), 'F');
    EXPECT_EQ(HexDigitChar(16), '0');
    EXPECT_EQ(HexDigitChar(-1), '0');
}

struct StepCase {
    const char* data;
    const char* mask;
    bool up;
    const char* expected;
};

// The masked bits act as one counter and a carry skips the bits between them. For 0F under A5 the
// masked bits hold 0 0 1 1, which count up to 0 1 0 0, or 20; the unmasked 0A stays, giving 2A.
// The counter wraps at both ends, so 1F under 0F gives 10. A mask shorter than the data lines up
// from the left and its missing digits count as zero: F over 1F works as F0.
TEST(StepUnderMask, CountsInTheMaskedBitsOnly) {
    const StepCase cases[] = {
        {"0F", "FF", true, "10"},    {"FF", "FF", true, "00"}, {"12", "0F", true, "13"},
        {"1F", "0F", true, "10"},    {"0E", "F0", true, "1E"}, {"10", "FF", false, "0F"},
        {"00", "FF", false, "FF"},   {"05", "50", true, "15"}, {"0F", "A5", true, "2A"},
        {"123", "000", true, "123"}, {"1F", "F", true, "2F"},
    };
    for (const StepCase& c : cases) {
        char data[8];
        std::strcpy(data, c.data);
        StepUnderMask(data, c.mask, c.up);
        EXPECT_STREQ(data, c.expected) << c.data << " mask " << c.mask << (c.up ? " up" : " down");
    }
}

// The lower-case d must survive, which shows that digits under a zero mask are not even rewritten
// in upper case. The number drawn afterwards must be the first one after seeding, so the call may
// not advance the generator.
TEST(RandomiseUnderMask, ZeroMaskChangesNothingAndDrawsNothing) {
    SeedRandom(7);
    int expectedNext = NextRandom();
    SeedRandom(7);
    char data[] = "5d4840D6F8740F";
    RandomiseUnderMask(data, "00000000000000");
    EXPECT_STREQ(data, "5d4840D6F8740F");
    EXPECT_EQ(NextRandom(), expectedNext);
}

TEST(RandomiseUnderMask, DrawsOnlyMaskedBitsOneNumberPerMaskedDigit) {
    const char mask[] = "0F0300000000A0";
    for (unsigned seed = 1; seed < 50; seed++) {
        SeedRandom(seed);
        // These are the numbers the call is expected to draw, taken in advance. The mask has three
        // digits that are not zero, at indexes 1, 3 and 12, so a fourth number must still be next
        // when the call is done.
        int r1 = NextRandom(), r2 = NextRandom(), r3 = NextRandom();
        int after = NextRandom();
        SeedRandom(seed);
        char data[] = "5D4840D6F8740F";
        RandomiseUnderMask(data, mask);
        std::string expected = "5D4840D6F8740F";
        expected[1] = HexDigitChar((0xD & ~0xF) | (r1 & 0xF));
        // Unmasked bits keep their value and masked ones come from the same bits of the drawn
        // number. Here 8 under mask 3 can become 8, 9, A or B.
        expected[3] = HexDigitChar((0x8 & ~0x3) | (r2 & 0x3));
        expected[12] = HexDigitChar((0x0 & ~0xA) | (r3 & 0xA));
        EXPECT_EQ(data, expected);
        EXPECT_EQ(NextRandom(), after);
    }
}

struct ParityCase {
    const char* data;
    int nbits;
    const char* expected;
};

TEST(ApplyModeSParity, KnownAnswers) {
    const ParityCase cases[] = {
        {"8800000000000000000000000000", 112, "8800000000000000000000FAA231"},
        {"58000000000000", 56, "58000000E0EF0D"},
        {"8800000000000000000000FAA231", 112, "8800000000000000000000000000"},
        {"8800000000000000000000000001", 112, "8800000000000000000000FAA230"},
        {"88", 112, "8800000000000000000000FAA231"},
        {"5d4840d6000000", 56, "5D4840D6F8740F"},
        {"5D4840D6000000", 56, "5D4840D6F8740F"},
        {"8D4840D6202CC371C32CE0000000", 112, "8D4840D6202CC371C32CE0576098"},
    };
    for (const ParityCase& c : cases) {
        char data[32];
        // The filler leaves no zero byte behind the copied text. The short row "88" must therefore
        // be padded to 28 digits and given a new terminator, or the string comparison would run on
        // into the Z characters.
        std::memset(data, 'Z', sizeof data);
        std::strcpy(data, c.data);
        // The parity is combined with what the field already holds. A field of 000001 gives FAA231
        // ^ 1 = FAA230, and a field that already holds FAA231 becomes zero.
        ApplyModeSParity(data, c.nbits);
        EXPECT_STREQ(data, c.expected) << c.data;
    }
}

TEST(ApplyModeSParity, ReadsBadAndMissingDigitsAsZero) {
    char bad[32] = "5X";
    char clean[32] = "50000000000000";
    ApplyModeSParity(bad, 56);
    ApplyModeSParity(clean, 56);
    EXPECT_STREQ(bad, clean);
    EXPECT_EQ(std::strlen(bad), 14u);
}

TEST(ApplyModeSParity, ParityOfParityFreeMessageIsZeroForEveryBit) {
    // A message whose field holds its own parity always reads back as zero:
    // the register is linear, so this checks every bit position of M.
    for (int k = 0; k < 88; k++) {
        char data[32] = "0000000000000000000000000000";
        // Bit k counts from 0 at the left. For k = 5 this sets digit 1 to 8 >> 1 = 4, the second
        // bit of that digit.
        data[k / 4] = HexDigitChar(8 >> (k % 4));
        ApplyModeSParity(data, 112);
        // The first call writes the parity into an empty field and this one XORs the same value
        // onto it, so the last six digits must cancel to zero.
        ApplyModeSParity(data, 112);
        EXPECT_STREQ(data + 22, "000000") << k;
    }
}

struct InvertCase {
    const char* data;
    uint8_t bits[8];
    int nbits;
    const char* expected;
};

// Bits are numbered from 1 at the left, and 0 marks an unused place in the list. A number above
// nbits is ignored, and a bit listed twice is toggled back. In the last row 57 is out of range,
// bits 2, 3 and 4 turn the leading 5 into 2, and bit 56 turns the final F into E.
TEST(InvertListedBits, TogglesListedBitsInRange) {
    const InvertCase cases[] = {
        {"8800000000000000000000FAA231",
         {1, 0, 0, 0, 0, 0, 0, 0},
         112,
         "0800000000000000000000FAA231"},
        {"8800000000000000000000FAA231",
         {113, 0, 0, 0, 0, 0, 0, 0},
         112,
         "8800000000000000000000FAA231"},
        {"8800000000000000000000FAA231",
         {5, 5, 0, 0, 0, 0, 0, 0},
         112,
         "8800000000000000000000FAA231"},
        {"8800000000000000000000FAA231",
         {112, 0, 0, 0, 0, 0, 0, 0},
         112,
         "8800000000000000000000FAA230"},
        {"5D4840D6F8740F", {1, 0, 0, 0, 0, 0, 0, 0}, 56, "DD4840D6F8740F"},
        {"5D4840D6F8740F", {57, 56, 2, 3, 4, 0, 0, 0}, 56, "2D4840D6F8740E"},
    };
    for (const InvertCase& c : cases) {
        char data[32];
        std::strcpy(data, c.data);
        InvertListedBits(data, c.bits, c.nbits);
        EXPECT_STREQ(data, c.expected) << c.data;
    }
}

} // namespace
