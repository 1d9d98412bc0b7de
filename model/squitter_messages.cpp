// The fields of each squitter, bit by bit in the order they are sent.
#include "model/squitter_messages.h"

#include "model/aircraft.h"
#include "model/message_bits.h"

#include <cmath>

namespace {

constexpr int ExtendedSquitter = 17;
constexpr int AllCallReply = 11;

uint32_t Nearest(double x) {
    return static_cast<uint32_t>(std::floor(x + 0.5));
}

// The head both formats begin with: the format, the capability, the address.
MessageBits AnnouncedHead(int format, uint32_t address) {
    MessageBits m = EmptyMessage();
    PutBits(&m, static_cast<uint32_t>(format), 5);
    PutBits(&m, Capability, 3);
    PutBits(&m, address, 24);
    return m;
}

// The 24 parity bits, left for the program to compute.
void Finish(MessageBits* m, char* out) {
    PutBits(m, 0, 24);
    MessageHex(*m, out);
}

} // namespace

int CallsignCode(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 1;
    if (c >= '0' && c <= '9')
        return c - '0' + 48;
    if (c == ' ')
        return 32;
    return -1;
}

uint32_t AltitudeField12(double alt) {
    double held = std::fmin(std::fmax(alt, LowestAltitude), HighestAltitude);
    uint32_t n = Nearest((held + 1000.0) / 25.0);
    return (n >> 4) << 5 | 1u << 4 | (n & 15);
}

uint32_t VelocityComponent(double knots) {
    uint32_t magnitude = Nearest(std::fabs(knots)) + 1;
    return (knots < 0.0 ? 1u << 10 : 0u) | (magnitude > 1023 ? 1023 : magnitude);
}

uint32_t VerticalRateField(double rate) {
    uint32_t steps = Nearest(std::fabs(rate) / 64.0) + 1;
    return (rate < 0.0 ? 1u << 9 : 0u) | (steps > 511 ? 511 : steps);
}

void IdentificationMessage(uint32_t address, int categorySet, int categoryDigit,
                           const char* callsign, char* out) {
    MessageBits m = AnnouncedHead(ExtendedSquitter, address);
    PutBits(&m, static_cast<uint32_t>(4 - (categorySet - 'A')), 5); // A 4, B 3, C 2, D 1
    PutBits(&m, static_cast<uint32_t>(categoryDigit), 3);
    bool ended = false;
    for (int i = 0; i < 8; i++) {
        ended = ended || callsign[i] == '\0';
        int code = ended ? 32 : CallsignCode(callsign[i]);
        PutBits(&m, static_cast<uint32_t>(code < 0 ? 32 : code), 6);
    }
    Finish(&m, out);
}

void AirbornePositionMessage(uint32_t address, double alt, int odd, CprFields cpr, char* out) {
    MessageBits m = AnnouncedHead(ExtendedSquitter, address);
    PutBits(&m, 11, 5); // type code: barometric altitude, NIC 8
    PutBits(&m, 0, 2);  // surveillance status
    PutBits(&m, 0, 1);  // NIC supplement-B
    PutBits(&m, AltitudeField12(alt), 12);
    PutBits(&m, 0, 1); // time not synchronised
    PutBits(&m, static_cast<uint32_t>(odd), 1);
    PutBits(&m, cpr.lat, CprBits);
    PutBits(&m, cpr.lon, CprBits);
    Finish(&m, out);
}

void AirborneVelocityMessage(uint32_t address, double east, double north, double rate, char* out) {
    MessageBits m = AnnouncedHead(ExtendedSquitter, address);
    PutBits(&m, 19, 5); // type code: airborne velocity
    PutBits(&m, 1, 3);  // subtype 1: ground speed, subsonic
    PutBits(&m, 0, 5);  // intent change, IFR capability, NACv
    // The east-west sign bit is 1 for west, the north-south one 1 for south.
    PutBits(&m, VelocityComponent(east), 11);
    PutBits(&m, VelocityComponent(north), 11);
    PutBits(&m, 1, 1); // vertical rate source: barometric
    PutBits(&m, VerticalRateField(rate), 10);
    PutBits(&m, 0, 2); // reserved
    PutBits(&m, 0, 8); // no GNSS altitude difference
    Finish(&m, out);
}

void AcquisitionMessage(uint32_t address, char* out) {
    MessageBits m = AnnouncedHead(AllCallReply, address);
    Finish(&m, out);
}
