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
// Preamble pulse slots (0, 1.0, 3.5 and 4.5 us) and the bit of the preamble
// nibble that enables each.
constexpr int ModeSPreambleSlots[ModeSPreamblePulses] = {0, 2, 7, 9};
constexpr int ModeSPreambleBits[ModeSPreamblePulses] = {3, 2, 1, 0};
constexpr int ModeSDataSlot = static_cast<int>(ModeSPreambleTime / ModeSPulseWidth); // bit 1's

// ATCRBS: F1, then the code positions every 1.45 us, F2 at position 14 (20.3 us).
constexpr double AtcrbsPulseWidth = 0.45; // us
constexpr double AtcrbsSpacing = 1.45;    // us between neighbouring positions
constexpr int AtcrbsPositions = 15;       // F1, 13 code positions (X among them), F2
// The envelope ends with F2's pulse: 14 * 1.45 + 0.45 = 20.75 us, inside the
// 22 us the reply counts as on the air.
constexpr double AtcrbsEnvelopeEnd = (AtcrbsPositions - 1) * AtcrbsSpacing + AtcrbsPulseWidth;
static_assert(AtcrbsEnvelopeEnd <= AtcrbsAirTime, "the ATCRBS envelope fits its air time");
constexpr int AtcrbsF2Position = AtcrbsPositions - 1;
// Code bit of each ATCRBS position (F1 and F2 always, X never): C1 A1 C2 A2
// C4 A4 X B1 D1 B2 D2 B4 D4, where A, B, C, D are bits 11-9, 8-6, 5-3, 2-0.
constexpr int AtcrbsAlwaysSent = -1, AtcrbsNeverSent = -2;
constexpr int AtcrbsPositionBits[AtcrbsPositions] = {
    AtcrbsAlwaysSent, 3, 9, 4, 10, 5, 11, AtcrbsNeverSent, 6, 0, 7, 1, 8, 2, AtcrbsAlwaysSent};

// Fills pulses with the envelope of e in time order and returns their count
// (0 for an entry without a type). Mode S data are the digits as the entry
// holds them: entries rebuilt from a playback file carry the bits the file
// transmits, parity and inverted bits included.
int EnvelopeOf(const Entry* e, EnvelopePulse pulses[MaxEnvelopePulses]);

// The slots of a Mode S 56 or 112 entry that carry a pulse.
ModeSSlots ModeSSlotsOf(const Entry* e);

// The ATCRBS positions a code sends at: bit p for position p.
int AtcrbsPositionsSent(int code);
