// The envelope of each transmission type: the rectangular pulses a
// transmission puts on the air, in microseconds after its start. A Mode S
// reply is a string of 0.5 us slots, each with or without a pulse; an ATCRBS
// reply sends at some of its 15 positions.
#pragma once

#include "model/entry.h"
#include "model/enum_tables.h"

#include <cstdint>

struct EnvelopePulse {
    double start; // us after the transmission's start
    double end;   // us after the transmission's start
};

// Four preamble pulses and one pulse per data bit of a Mode S 112 reply: the
// most any type sends.
constexpr int ModeSPreamblePulses = 4;
constexpr int MaxEnvelopePulses = ModeSPreamblePulses + ModeS112Bits;

// Mode S: preamble pulses and the half of each 1 us bit period (bit 1 at 8 us)
// that carries a pulse.
constexpr double ModeSPulseWidth = 0.5; // us, also the width of a slot
// Slots of a Mode S 112 reply: its whole air time (120 us) in slots.
constexpr int ModeSMaxSlots = static_cast<int>(ModeS112AirTime / ModeSPulseWidth);
static_assert(ModeSMaxSlots == ModeSPreambleTime / ModeSPulseWidth + 2 * ModeS112Bits,
              "a preamble's slots, then two slots per bit");
// The slots of a reply, slot m (m * 0.5 us after the start) in bit m % 64 of word m / 64.
struct ModeSSlots {
    uint64_t words[4];
    int count; // slots in the reply: 128 for Mode S 56, 240 for Mode S 112
};
// ATCRBS: F1, then the code positions every 1.45 us, F2 at position 14 (20.3 us).
constexpr double AtcrbsPulseWidth = 0.45; // us
constexpr double AtcrbsSpacing = 1.45;    // us between neighbouring positions
constexpr int AtcrbsPositions = 15;       // F1, 13 code positions (X among them), F2
// The envelope ends with F2's pulse: 14 * 1.45 + 0.45 = 20.75 us, inside the
// 22 us the reply counts as on the air.
constexpr double AtcrbsEnvelopeEnd = (AtcrbsPositions - 1) * AtcrbsSpacing + AtcrbsPulseWidth;
static_assert(AtcrbsEnvelopeEnd <= AtcrbsAirTime, "the ATCRBS envelope fits its air time");

// Fills pulses with the envelope of e in time order and returns their count
// (0 for an entry without a type). Mode S data are the digits as the entry
// holds them: entries rebuilt from a playback file carry the bits the file
// transmits, parity and inverted bits included.
int EnvelopeOf(const Entry* e, EnvelopePulse pulses[MaxEnvelopePulses]);

// The slots of a Mode S 56 or 112 entry that carry a pulse.
ModeSSlots ModeSSlotsOf(const Entry* e);

// The ATCRBS positions a code sends at: bit p for position p.
int AtcrbsPositionsSent(int code);
