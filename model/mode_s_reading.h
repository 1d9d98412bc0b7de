// What a receiver reads from the bits of a Mode S reply: its downlink
// format, the address (from the AA field or recovered from the address
// parity), whether the parity checks out, and for an extended squitter
// (DF17) its content by type code.
#pragma once

#include <cstdint>

// The content of an extended squitter that a receiver shows. Fields of a
// type code other than the message's keep their empty values.
struct SquitterContent {
    int typeCode; // bits 33..37; 0 when the reply is not DF17
    // Identification, type codes 1 to 4.
    char category[3]; // emitter category as set letter and number ("A3"); "" when none
    char callsign[9]; // eight characters, trailing spaces dropped; "" when none
    // Airborne position, type codes 9 to 18 (barometric) and 20 to 22 (GNSS).
    bool altitudeKnown;
    int altitude;     // ft, from the 25 ft code (Q bit set); unknown for the 100 ft code
    int cprFormat;    // 0 even, 1 odd, -1 when not a position
    int cprLatitude;  // raw 17-bit field
    int cprLongitude; // raw 17-bit field
    // Airborne velocity, type code 19, subtypes 1 and 2 (over ground).
    bool velocityKnown;
    double groundSpeed; // kt
    double track;       // degrees clockwise from true north, 0 .. 360
    bool verticalRateKnown;
    int verticalRate; // ft/min, climbing positive
};

// How the address of a reply is known.
enum ModeSAddressSource {
    NoAddress,         // a format without an address field the receiver decodes
    AddressAnnounced,  // the AA field of DF11, DF17 and DF18
    AddressFromParity, // the parity remainder of an address/parity format (0, 4, 5, 16, 20, 21, 24)
};

struct ModeSReading {
    int df;             // downlink format, bits 1..5
    int addressSource;  // ModeSAddressSource
    uint32_t address;   // 24 bits, when addressSource is not NoAddress
    uint32_t remainder; // the message's parity XOR its last 24 bits
    // The remainder is 0 (DF17, DF18), holds only an interrogator code in its
    // low 7 bits (DF11), or (address/parity formats) recovers an address
    // known from an announced one: a caller with that knowledge decides; this
    // reader leaves those formats wrong. False as well when the length of the
    // format is not the reply's.
    bool parityRight;
    SquitterContent squitter;
};

// Reads a reply of nbits (56 or 112) from its digits (upper or lower case
// hex, nbits / 4 of them, as sent).
void ReadModeSReply(const char* digits, int nbits, ModeSReading* r);

// The parity field (the last 24 bits of a reply of nbits, 56 or 112) less the
// parity computed from the bits before it, as the writer's parity computes it.
uint32_t ModeSParityRemainder(const char* digits, int nbits);

// The downlink format: the first five bits of the digits.
int ModeSDownlinkFormat(const char* digits);

// The length a receiver takes a reply of the format to have: 112 bits for
// formats 16 and up, 56 below.
int ModeSFormatBits(int df);

// True for the formats whose last 24 bits are the address overlaid on the parity.
bool AddressParityFormat(int df);
