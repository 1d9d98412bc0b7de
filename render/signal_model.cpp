// The envelope of each transmission type as rectangular pulses. A Mode S
// reply is built as its 0.5 us slots, which the renderer takes as they are
// (a pulse edge wherever a slot differs from the one before).
#include "render/signal_model.h"

#include "model/mode_s.h"

namespace {
// The eight slots of each hex digit's four bits, by character: a one pulses
// in the first half of its bit period, a zero in the second.
struct DigitSlots {
    uint8_t slots[256];
};
} // namespace

static DigitSlots MakeDigitSlots() {
    DigitSlots d{};
    for (int c = 0; c < 256; c++) {
        int digit = HexDigitValue(static_cast<char>(c));
        for (int b = 0; b < 4; b++) // most significant bit first
            d.slots[c] |= ((digit >> (3 - b)) & 1 ? 1 : 2) << (2 * b);
    }
    return d;
}

static void SetSlot(ModeSSlots* s, int m, bool on) {
    uint64_t bit = uint64_t{1} << (m % 64);
    s->words[m / 64] = on ? s->words[m / 64] | bit : s->words[m / 64] & ~bit;
}

// dropped is null for Mode S 56, which has no dropped bits.
static ModeSSlots ModeSReply(const char* data, int nbits, int preamble, const uint8_t* dropped) {
    static const DigitSlots digits = MakeDigitSlots();
    ModeSSlots s{};
    s.count = ModeSDataSlot + 2 * nbits;
    for (int p = 0; p < ModeSPreamblePulses; p++)
        SetSlot(&s, ModeSPreambleSlots[p], (preamble >> ModeSPreambleBits[p]) & 1);
    // A digit's eight slots start at a multiple of eight.
    for (int d = 0; d < nbits / 4; d++) {
        int m = ModeSDataSlot + 8 * d;
        s.words[m / 64] |= static_cast<uint64_t>(digits.slots[static_cast<uint8_t>(data[d])])
                           << (m % 64);
    }
    for (int k = 0; dropped != nullptr && k < BitListSize; k++)
        if (dropped[k] >= 1 && dropped[k] <= nbits) {
            SetSlot(&s, ModeSDataSlot + 2 * (dropped[k] - 1), false);
            SetSlot(&s, ModeSDataSlot + 2 * (dropped[k] - 1) + 1, false);
        }
    return s;
}

ModeSSlots ModeSSlotsOf(const Entry* e) {
    if (e->type == ModeS56)
        return ModeSReply(e->modeS56.data, ModeS56Bits, e->modeS56.preamble, nullptr);
    return ModeSReply(e->modeS112.data, ModeS112Bits, e->modeS112.preamble,
                      e->modeS112.droppedBits);
}

int AtcrbsPositionsSent(int code) {
    int sent = 0;
    for (int p = 0; p < AtcrbsPositions; p++) {
        int bit = AtcrbsPositionBits[p];
        if (bit == AtcrbsAlwaysSent || (bit >= 0 && ((code >> bit) & 1)))
            sent |= 1 << p;
    }
    return sent;
}

static int AddPulse(EnvelopePulse* pulses, int n, double start, double width) {
    pulses[n].start = start;
    pulses[n].end = start + width;
    return n + 1;
}

static int ModeSEnvelope(const Entry* e, EnvelopePulse* pulses) {
    ModeSSlots s = ModeSSlotsOf(e);
    int n = 0;
    for (int m = 0; m < s.count; m++)
        if ((s.words[m / 64] >> (m % 64)) & 1)
            n = AddPulse(pulses, n, m * ModeSPulseWidth, ModeSPulseWidth);
    return n;
}

static int AtcrbsEnvelope(int code, EnvelopePulse* pulses) {
    int sent = AtcrbsPositionsSent(code), n = 0;
    for (int p = 0; p < AtcrbsPositions; p++)
        if ((sent >> p) & 1)
            n = AddPulse(pulses, n, p * AtcrbsSpacing, AtcrbsPulseWidth);
    return n;
}

int EnvelopeOf(const Entry* e, EnvelopePulse pulses[MaxEnvelopePulses]) {
    switch (e->type) {
    case ModeS56:
    case ModeS112:
        return ModeSEnvelope(e, pulses);
    case Atcrbs:
        return AtcrbsEnvelope(e->atcrbsCode, pulses);
    case Pulse:
        return AddPulse(pulses, 0, 0.0, e->width.value);
    default:
        return 0;
    }
}
