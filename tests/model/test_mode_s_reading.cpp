// A receiver's reading of Mode S replies: published extended squitters of
// each content kind, the parity rules of each address kind, and replies
// whose length is not their format's.
#include "model/mode_s_reading.h"

#include "model/mode_s.h"

#include <gtest/gtest.h>

#include <cstring>

// Decodes whole replies given as hex text and checks the fields of the resulting reading. The
// helper takes the bit count from the text, four bits to a digit, so a row's length is part of
// what it tests. The reading has flags and marker values, such as velocityKnown and a cprFormat of
// -1, that tell which squitter fields apply, and the tests check these along with the values. The
// last test builds its replies with ApplyModeSParity before reading them, because an overlaid
// address exists only once the parity has been combined with it.
static ModeSReading Read(const char* digits) {
    ModeSReading r;
    ReadModeSReply(digits, static_cast<int>(std::strlen(digits)) * 4, &r);
    return r;
}

// The first five bits of 8D are 10001, format 17. The next byte of content, 20, holds type code 4
// and category 0, read as A0. The message carries eight characters and the last is a space, which
// the callsign must not show.
TEST(ModeSReading, IdentificationGivesCategoryAndCallsign) {
    ModeSReading r = Read("8D4840D6202CC371C32CE0576098");
    EXPECT_EQ(r.df, 17);
    EXPECT_EQ(r.addressSource, AddressAnnounced);
    EXPECT_EQ(r.address, 0x4840D6u);
    EXPECT_TRUE(r.parityRight);
    EXPECT_EQ(r.squitter.typeCode, 4);
    EXPECT_STREQ(r.squitter.category, "A0");
    EXPECT_STREQ(r.squitter.callsign, "KLM1023");
    EXPECT_EQ(r.squitter.cprFormat, -1);
    EXPECT_FALSE(r.squitter.velocityKnown);
}

TEST(ModeSReading, AirbornePositionGivesAltitudeAndRawCpr) {
    struct Case {
        const char* digits;
        int format, latitude, longitude;
    } cases[] = {{"8D40621D58C382D690C8AC2863A7", 0, 93000, 51372},
                 {"8D40621D58C386435CC412692AD6", 1, 74158, 50194}};
    for (const Case& c : cases) {
        ModeSReading r = Read(c.digits);
        EXPECT_TRUE(r.parityRight) << c.digits;
        EXPECT_EQ(r.squitter.typeCode, 11);
        EXPECT_TRUE(r.squitter.altitudeKnown);
        // The altitude bits are C38. Without the 010 bit they give 1560 steps of 25 ft, and 1560 *
        // 25 - 1000 = 38000.
        EXPECT_EQ(r.squitter.altitude, 38000);
        EXPECT_EQ(r.squitter.cprFormat, c.format);
        EXPECT_EQ(r.squitter.cprLatitude, c.latitude);
        EXPECT_EQ(r.squitter.cprLongitude, c.longitude);
        EXPECT_STREQ(r.squitter.callsign, "");
    }
}

TEST(ModeSReading, VelocityOverGroundGivesSpeedTrackAndRate) {
    ModeSReading r = Read("8D485020994409940838175B284F");
    EXPECT_TRUE(r.parityRight);
    EXPECT_EQ(r.squitter.typeCode, 19);
    // A failed flag ends the test here, as the speed and track mean nothing without it. The
    // components are 8 west and 159 south: the speed is sqrt(64 + 25281) = 159.20, and the track
    // lies 2.88 degrees past south.
    ASSERT_TRUE(r.squitter.velocityKnown);
    EXPECT_NEAR(r.squitter.groundSpeed, 159.20, 0.01);
    EXPECT_NEAR(r.squitter.track, 182.88, 0.01);
    ASSERT_TRUE(r.squitter.verticalRateKnown);
    EXPECT_EQ(r.squitter.verticalRate, -832);
}

// The same type code 19 has a subtype with airspeed in place of ground components, so
// velocityKnown stays false while the vertical rate is still read. Its field is 37 with the down
// bit set: (37 - 1) * 64 = 2304 down.
TEST(ModeSReading, AirspeedVelocityHasOnlyItsVerticalRate) {
    ModeSReading r = Read("8DA05F219B06B6AF189400CBC33F");
    EXPECT_TRUE(r.parityRight);
    EXPECT_EQ(r.squitter.typeCode, 19);
    EXPECT_FALSE(r.squitter.velocityKnown);
    ASSERT_TRUE(r.squitter.verticalRateKnown);
    EXPECT_EQ(r.squitter.verticalRate, -2304);
}

// For format 11 a small remainder is accepted: 08 in place of 0F leaves 7, which passes, while 8F
// leaves 80 hex, which does not. Format 17 has no such allowance, and one wrong bit fails it.
TEST(ModeSReading, ParityByAddressKind) {
    struct Case {
        const char* digits;
        int df, source;
        uint32_t address;
        bool right;
    } cases[] = {
        {"5D4840D6F8740F", 11, AddressAnnounced, 0x4840D6, true},
        {"5D4840D6F87408", 11, AddressAnnounced, 0x4840D6, true}, // interrogator code 7
        {"5D4840D6F8748F", 11, AddressAnnounced, 0x4840D6, false},
        {"DD4840D6F8740F", 27, AddressFromParity, 0x0, false}, // bit 1 inverted: another format
        {"8D4840D6202CC371C32CE0576099", 17, AddressAnnounced, 0x4840D6, false},
        // DF17 sent as 56 bits: a receiver takes 112 and the parity fails
        {"8D4840D6000000", 17, AddressAnnounced, 0x4840D6, false},
        // DF4 of 56 bits and DF20 of 112 with the address overlaid: the reader
        // recovers the address and leaves the check to who knows the addresses
        {"20001838CA3804", 4, AddressFromParity, 0, false},
        {"0A000000000000", 1, NoAddress, 0, false},
    };
    for (const Case& c : cases) {
        ModeSReading r = Read(c.digits);
        EXPECT_EQ(r.df, c.df) << c.digits;
        EXPECT_EQ(r.addressSource, c.source) << c.digits;
        // An address recovered from the parity depends on the whole message and the rows do not
        // list it, so the comparison is limited to announced addresses.
        if (c.source == AddressAnnounced) {
            EXPECT_EQ(r.address, c.address) << c.digits;
        }
        EXPECT_EQ(r.parityRight, c.right) << c.digits;
        // The content is decoded whether or not the parity is right: the row ending in 99 still
        // has a type code. A format 17 reply of 14 digits has no content to read, so its type code
        // must be 0.
        bool squitter = c.df == 17 && std::strlen(c.digits) == 28;
        EXPECT_EQ(r.squitter.typeCode != 0, squitter) << c.digits;
    }
}

TEST(ModeSReading, AddressParityRecoversTheOverlaidAddress) {
    struct Case {
        const char* digits;
        int df;
    } cases[] = {{"20001838ABCDEF", 4}, {"A0001838CA380000000000ABCDEF", 20}};
    for (const Case& c : cases) {
        char sent[32];
        std::strcpy(sent, c.digits);
        int nbits = static_cast<int>(std::strlen(sent)) * 4;
        ApplyModeSParity(sent, nbits); // the address overlaid on the parity, as written
        ModeSReading r;
        ReadModeSReply(sent, nbits, &r);
        EXPECT_EQ(r.df, c.df);
        EXPECT_EQ(r.addressSource, AddressFromParity);
        EXPECT_EQ(r.address, 0xABCDEFu) << sent;
        // The parity computed by the reader cancels the one in the field, and what remains is the
        // address itself. For this kind of reply a remainder other than zero is thus no sign of an
        // error.
        EXPECT_EQ(r.remainder, 0xABCDEFu);
    }
}
