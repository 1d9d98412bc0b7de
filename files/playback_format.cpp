// The type word of a playback channel field, its amplitude bits and the
// pulse width.
#include "files/playback_format.h"

#include "model/enum_tables.h"
#include "model/variation.h"

#include <cmath>

int AmplitudeBits(double dBm) {
    double q = dBm / 0.5;
    q += q >= 0 ? 0.5 : -0.5;
    if (!(std::fabs(q) < 1e9)) // entries hold -95..0 dBm; keep the conversion defined anyway
        q = 0;
    return (static_cast<int>(q) & 0x1FF) << 4; // the 9 bits first: q * 16 could overflow
}

int TypeWord(const Entry* e) {
    if (!IsTransmission(e->type))
        return 0;
    int word = TypeFacts(e->type).playbackCode | AmplitudeBits(e->amplitude.value);
    if (e->type == ModeS56)
        word |= e->modeS56.preamble & 0xF;
    else if (e->type == ModeS112)
        word |= e->modeS112.preamble & 0xF;
    return word;
}

double DecodeAmplitude(int32_t word) {
    int32_t w = word & ~PlaybackTypeBits;
    w = w >= 0 ? w >> 4 : ~(~w >> 4); // arithmetic shift, spelled out
    if (w & 0x100)
        w -= 512;
    return w * 0.5;
}

long PulseWidthUnits(const Entry* e) {
    constexpr long MaxUnits = 0xFFFFFFF; // keeps the conversion defined for any double
    double units = e->width.value / TimeGrid + 0.5;
    if (!(units >= 0.0))
        return 0;
    return units >= static_cast<double>(MaxUnits) ? MaxUnits : static_cast<long>(units);
}
