// The extended squitters and the acquisition squitter, field by field:
// published messages, the character set and the fields at their limits.
#include "model/squitter_messages.h"

#include "tests/support/message_fields.h"

#include <gtest/gtest.h>

#include <string>

// Checks the builders of squitter messages and the field encoders they rest on. Encoders are
// compared by value at their rounding points and limits; whole messages are compared as text or
// taken apart with MessageField, which takes a first bit counted from 1 and a width. The builders
// leave the last six digits zero, so the parity has to be applied to a message afterwards. Output
// buffers hold 28 or 14 digits and the terminator.
TEST(CallsignCode, TheSixBitSet) {
    const std::pair<char, int> cases[] = {{'A', 1},  {'Z', 26}, {' ', 32}, {'0', 48}, {'9', 57},
                                          {'a', -1}, {'-', -1}, {'@', -1}, {'\0', -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CallsignCode(c.first), c.second) << c.first;
}

// The category set is coded downwards: A gives type code 4, B gives 3 and D gives 1. A callsign
// shorter than eight characters is filled with spaces, code 32, so an empty one becomes eight of
// them.
TEST(IdentificationMessage, PublishedMessageAndPadding) {
    char out[29];
    // The published identification of 4840D6 (category set A, 0): KLM1023.
    IdentificationMessage(0x4840D6, 'A', 0, "KLM1023", out);
    EXPECT_STREQ(out, "8D4840D6202CC371C32CE0000000");
    IdentificationMessage(0xABCDEF, 'D', 7, "", out);
    std::string m = out;
    EXPECT_EQ(MessageField(m, 33, 5), 1u); // set D
    EXPECT_EQ(MessageField(m, 38, 3), 7u);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(MessageField(m, 41 + 6 * i, 6), 32u) << i;
    IdentificationMessage(0xABCDEF, 'B', 2, "Z9", out);
    m = out;
    EXPECT_EQ(MessageField(m, 33, 5), 3u);
    EXPECT_EQ(MessageField(m, 41, 6), 26u);
    EXPECT_EQ(MessageField(m, 47, 6), 57u);
    EXPECT_EQ(MessageField(m, 53, 6), 32u);
}

// The value counts 25 ft steps from -1000, with a set bit 010 put in above the lowest four bits.
// For 0 ft that is 40 steps, 028 hex, which becomes 058. Halves round up, so 12.5 ft gives step
// 41, and altitudes outside -1000 to 50175 are held to the nearest limit.
TEST(AltitudeField12, QuarterHundredsAtTheLimits) {
    const std::pair<double, uint32_t> cases[] = {
        {-1000.0, 0x010}, {50175.0, 0xFFF}, {38000.0, 0xC38}, {60000.0, 0xFFF}, {-5000.0, 0x010},
        {-987.5, 0x011},  {-987.6, 0x010},  {0.0, 0x058},     {12.4, 0x058},    {12.5, 0x059}};
    for (const auto& c : cases)
        EXPECT_EQ(AltitudeField12(c.first), c.second) << c.first;
}

TEST(AirbornePositionMessage, PublishedMessage) {
    char out[29];
    AirbornePositionMessage(0x40621D, 38000.0, 0, {93000, 51372}, out);
    EXPECT_STREQ(out, "8D40621D58C382D690C8AC000000");
    AirbornePositionMessage(0x40621D, 38000.0, 1, {74158, 50194}, out);
    EXPECT_STREQ(out, "8D40621D58C386435CC412000000");
}

// A component is its rounded size plus one, with 1024 added for a negative one: -8 gives 1024 | 9.
// Vertical rates do the same in steps of 64 with 512 as the sign: -832 is 13 steps, so 512 | 14.
// Zero is therefore coded as 1, and large values stop at 1023 and 511.
TEST(VelocityFields, RoundingAndLimits) {
    const std::pair<double, uint32_t> speeds[] = {
        {0.0, 1},       {0.49, 1},      {0.5, 2},       {-8.0, 1024 | 9},      {159.6, 161},
        {1021.4, 1022}, {1022.0, 1023}, {5000.0, 1023}, {-5000.0, 1024 | 1023}};
    for (const auto& c : speeds)
        EXPECT_EQ(VelocityComponent(c.first), c.second) << c.first;
    const std::pair<double, uint32_t> rates[] = {
        {0.0, 1},     {31.9, 1},      {32.0, 2},      {-832.0, 512 | 14},
        {1500.0, 24}, {32640.0, 511}, {40000.0, 511}, {-40000.0, 512 | 511}};
    for (const auto& c : rates)
        EXPECT_EQ(VerticalRateField(c.first), c.second) << c.first;
}

TEST(AirborneVelocityMessage, FieldsInTheirPlaces) {
    char out[29];
    // The arguments are the east component, the north component and the vertical rate. Negative
    // values mean west, south and down, which set the sign bits checked below.
    AirborneVelocityMessage(0x485020, -8.0, -159.0, -832.0, out);
    std::string m = out;
    EXPECT_EQ(m.substr(0, 8), "8D485020");
    EXPECT_EQ(MessageField(m, 33, 5), 19u);    // type code
    EXPECT_EQ(MessageField(m, 38, 3), 1u);     // subtype
    EXPECT_EQ(MessageField(m, 41, 5), 0u);     // intent, IFR, NACv
    EXPECT_EQ(MessageField(m, 46, 11), 1033u); // west 8
    EXPECT_EQ(MessageField(m, 57, 11), 1184u); // south 159
    EXPECT_EQ(MessageField(m, 68, 1), 1u);     // barometric
    EXPECT_EQ(MessageField(m, 69, 10), 526u);  // down 13 steps
    EXPECT_EQ(MessageField(m, 79, 10), 0u);    // reserved, no GNSS difference
    EXPECT_EQ(m.substr(22), "000000");
}

// The leading 5D starts with the bits 01011, format 11. This is the short form: 14 digits, of
// which the last six wait for the parity.
TEST(AcquisitionMessage, AllCallFormat) {
    char out[15];
    AcquisitionMessage(0x4840D6, out);
    EXPECT_STREQ(out, "5D4840D6000000");
}
