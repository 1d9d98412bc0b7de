// The envelope of each transmission type as rectangular pulses.
#include "model/signal_model.h"

#include "model/mode_s.h"

// Preamble pulse offsets (us) and the bit of the preamble nibble that enables each.
static const double PreambleOffsets[4] = {0.0, 1.0, 3.5, 4.5};
static const int PreambleBits[4] = {3, 2, 1, 0};

// Code bit of each ATCRBS position (F1 and F2 always, X never): C1 A1 C2 A2
// C4 A4 X B1 D1 B2 D2 B4 D4, where A, B, C, D are bits 11-9, 8-6, 5-3, 2-0.
constexpr int AlwaysSent = -1, NeverSent = -2;
static const int AtcrbsPositionBits[AtcrbsPositions] = {
    AlwaysSent, 3, 9, 4, 10, 5, 11, NeverSent, 6, 0, 7, 1, 8, 2, AlwaysSent};

static int AddPulse(EnvelopePulse* pulses, int n, double start, double width) {
    pulses[n].start = start;
    pulses[n].end = start + width;
    return n + 1;
}

// dropped is null for Mode S 56, which has no dropped bits. Bits are taken
// four to a digit, most significant bit of the first digit first.
static int ModeSEnvelope(const char* data, int nbits, int preamble, const uint8_t* dropped,
                         EnvelopePulse* pulses) {
    int n = 0;
    for (int p = 0; p < 4; p++)
        if ((preamble >> PreambleBits[p]) & 1)
            n = AddPulse(pulses, n, PreambleOffsets[p], ModeSPulseWidth);
    bool sent[113]; // by bit number 1 .. 112
    for (int bit = 1; bit <= nbits; bit++)
        sent[bit] = true;
    for (int k = 0; dropped != nullptr && k < 8; k++)
        sent[dropped[k] <= nbits ? dropped[k] : 0] = false;
    int digit = 0;
    for (int bit = 1; bit <= nbits; bit++) {
        if ((bit - 1) % 4 == 0)
            digit = HexDigitValue(data[(bit - 1) / 4]);
        int value = (digit >> (3 - (bit - 1) % 4)) & 1;
        double period = ModeSDataStart + (bit - 1) * ModeSBitPeriod;
        if (sent[bit])
            n = AddPulse(pulses, n, period + (value ? 0.0 : ModeSBitPeriod / 2), ModeSPulseWidth);
    }
    return n;
}

static int AtcrbsEnvelope(int code, EnvelopePulse* pulses) {
    int n = 0;
    for (int p = 0; p < AtcrbsPositions; p++) {
        int bit = AtcrbsPositionBits[p];
        if (bit == AlwaysSent || (bit >= 0 && ((code >> bit) & 1)))
            n = AddPulse(pulses, n, p * AtcrbsSpacing, AtcrbsPulseWidth);
    }
    return n;
}

int EnvelopeOf(const Entry* e, EnvelopePulse pulses[MaxEnvelopePulses]) {
    switch (e->type) {
    case ModeS56:
        return ModeSEnvelope(e->modeS56.data, 56, e->modeS56.preamble, nullptr, pulses);
    case ModeS112:
        return ModeSEnvelope(e->modeS112.data, 112, e->modeS112.preamble, e->modeS112.droppedBits,
                             pulses);
    case Atcrbs:
        return AtcrbsEnvelope(e->atcrbsCode, pulses);
    case Pulse:
        return AddPulse(pulses, 0, 0.0, e->width.value);
    default:
        return 0;
    }
}
