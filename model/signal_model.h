// The envelope of each transmission type: the rectangular pulses a
// transmission puts on the air, in microseconds after its start.
#pragma once

#include "model/entry.h"

struct EnvelopePulse {
    double start; // us after the transmission's start
    double end;   // us after the transmission's start
};

// Four preamble pulses and one pulse per data bit of a Mode S 112 reply: the
// most any type sends.
constexpr int MaxEnvelopePulses = 4 + 112;

// Mode S: preamble pulses and the half of each bit period that carries a pulse.
constexpr double ModeSPulseWidth = 0.5; // us
constexpr double ModeSDataStart = 8.0;  // us, start of bit 1
constexpr double ModeSBitPeriod = 1.0;  // us
// ATCRBS: F1, then the code positions every 1.45 us, F2 at position 14 (20.3 us).
constexpr double AtcrbsPulseWidth = 0.45; // us
constexpr double AtcrbsSpacing = 1.45;    // us between neighbouring positions
constexpr int AtcrbsPositions = 15;       // F1, 13 code positions (X among them), F2

// Fills pulses with the envelope of e in time order and returns their count
// (0 for an entry without a type). Mode S data are the digits as the entry
// holds them: entries rebuilt from a playback file carry the bits the file
// transmits, parity and inverted bits included.
int EnvelopeOf(const Entry* e, EnvelopePulse pulses[MaxEnvelopePulses]);
