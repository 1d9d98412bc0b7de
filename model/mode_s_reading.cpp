// A receiver's reading of a Mode S reply: the fields by bit number (bit 1
// first transmitted), the parity remainder through the engine's own parity,
// and the extended squitter's identification, airborne position and
// airborne velocity.
#include "model/mode_s_reading.h"

#include "model/mode_s.h"

#include <cmath>
#include <cstring>

namespace {
// The bits of a reply, one hex digit per element.
struct ReplyBits {
    int digit[ModeS112Digits];
};
} // namespace

// The count bits from bit first on (bit numbers from 1), most significant first.
static uint32_t Field(const ReplyBits& b, int first, int count) {
    uint32_t v = 0;
    for (int k = first - 1; k < first - 1 + count; k++)
        v = (v << 1) | ((static_cast<unsigned>(b.digit[k / 4]) >> (3 - k % 4)) & 1);
    return v;
}

bool AddressParityFormat(int df) {
    return df == 0 || df == 4 || df == 5 || df == 16 || df == 20 || df == 21 || df >= 24;
}

static bool AnnouncedAddressFormat(int df) {
    return df == 11 || df == 17 || df == 18;
}

int ModeSFormatBits(int df) {
    return df >= 16 ? 112 : 56;
}

uint32_t ModeSParityRemainder(const char* digits, int nbits) {
    char work[ModeS112Digits + 1];
    std::memcpy(work, digits, static_cast<size_t>(nbits / 4));
    work[nbits / 4] = '\0';
    ApplyModeSParity(work, nbits);
    uint32_t r = 0;
    for (int i = nbits / 4 - 6; i < nbits / 4; i++)
        r = (r << 4) | static_cast<uint32_t>(HexDigitValue(work[i]));
    return r;
}

int ModeSDownlinkFormat(const char* digits) {
    return HexDigitValue(digits[0]) << 1 | HexDigitValue(digits[1]) >> 3;
}

// A six-bit character of the identification message: the low six bits of
// its IA-5 (ASCII) code, whose seventh bit is the inverse of the sixth.
static char CallsignCharacter(uint32_t v) {
    return static_cast<char>(v < 32 ? '@' + v : v);
}

static void ReadIdentification(const ReplyBits& b, SquitterContent* s) {
    s->category[0] = static_cast<char>('A' + (4 - s->typeCode)); // type code 4 is set A
    s->category[1] = static_cast<char>('0' + Field(b, 38, 3));
    s->category[2] = '\0';
    int n = 0;
    for (int i = 0; i < 8; i++)
        s->callsign[n++] = CallsignCharacter(Field(b, 41 + 6 * i, 6));
    while (n > 0 && s->callsign[n - 1] == ' ')
        n--;
    s->callsign[n] = '\0';
}

// The 12-bit altitude code in 25 ft steps from -1000 ft when its Q bit (the
// eighth) is set; 0 means no altitude.
static void ReadAltitude(uint32_t code, SquitterContent* s) {
    if (code == 0 || !(code & 0x10))
        return;
    uint32_t n = ((code & 0xFE0) >> 1) | (code & 0xF);
    s->altitudeKnown = true;
    s->altitude = static_cast<int>(n) * 25 - 1000;
}

static void ReadPosition(const ReplyBits& b, SquitterContent* s) {
    ReadAltitude(Field(b, 41, 12), s);
    s->cprFormat = static_cast<int>(Field(b, 54, 1));
    s->cprLatitude = static_cast<int>(Field(b, 55, 17));
    s->cprLongitude = static_cast<int>(Field(b, 72, 17));
}

// One velocity component: a direction bit (1 for west or south) and a
// 10-bit magnitude, 0 meaning none, else magnitude - 1 times the subtype's unit.
static bool Component(const ReplyBits& b, int directionBit, double unit, double* v) {
    uint32_t raw = Field(b, directionBit + 1, 10);
    if (raw == 0)
        return false;
    *v = (raw - 1) * unit * (Field(b, directionBit, 1) ? -1.0 : 1.0);
    return true;
}

constexpr double DegreesPerRadian = 57.295779513082321;

static void ReadVelocity(const ReplyBits& b, SquitterContent* s) {
    uint32_t subtype = Field(b, 38, 3);
    if (subtype == 1 || subtype == 2) {
        double unit = subtype == 2 ? 4.0 : 1.0; // kt; subtype 2 is supersonic
        double east, north;
        if (Component(b, 46, unit, &east) && Component(b, 57, unit, &north)) {
            s->velocityKnown = true;
            s->groundSpeed = std::hypot(east, north);
            double track = std::atan2(east, north) * DegreesPerRadian;
            s->track = track < 0.0 ? track + 360.0 : track;
        }
    }
    uint32_t rate = Field(b, 70, 9);
    if ((subtype >= 1 && subtype <= 4) && rate != 0) {
        s->verticalRateKnown = true;
        s->verticalRate = static_cast<int>(rate - 1) * 64 * (Field(b, 69, 1) ? -1 : 1);
    }
}

static void ReadSquitter(const ReplyBits& b, SquitterContent* s) {
    int tc = static_cast<int>(Field(b, 33, 5));
    s->typeCode = tc;
    if (tc >= 1 && tc <= 4)
        ReadIdentification(b, s);
    else if ((tc >= 9 && tc <= 18) || (tc >= 20 && tc <= 22))
        ReadPosition(b, s);
    else if (tc == 19)
        ReadVelocity(b, s);
}

void ReadModeSReply(const char* digits, int nbits, ModeSReading* r) {
    *r = {};
    r->squitter.cprFormat = -1;
    ReplyBits b;
    for (int i = 0; i < nbits / 4; i++)
        b.digit[i] = HexDigitValue(digits[i]);
    r->df = static_cast<int>(Field(b, 1, 5));
    r->remainder = ModeSParityRemainder(digits, nbits);
    bool lengthRight = ModeSFormatBits(r->df) == nbits;
    if (AnnouncedAddressFormat(r->df)) {
        r->addressSource = AddressAnnounced;
        r->address = Field(b, 9, 24);
        uint32_t allowed = r->df == 11 ? 0x7F : 0; // DF11 may carry an interrogator code
        r->parityRight = lengthRight && (r->remainder & ~allowed) == 0;
    } else if (AddressParityFormat(r->df)) {
        r->addressSource = AddressFromParity;
        r->address = r->remainder;
    }
    if (r->df == 17 && nbits == 112)
        ReadSquitter(b, &r->squitter);
}
