// Interrogation by interrogation: the antenna's azimuth, each aircraft's
// bearing, range and altitude at that time, and its reply to the mode.
#include "model/radar.h"

#include "model/flight.h"
#include "model/made_entry.h"
#include "model/message_bits.h"
#include "model/reply_codes.h"
#include "model/squitter_messages.h"
#include "model/variation.h"

#include <cmath>

namespace {

void SurveillanceReply(int format, uint32_t field, uint32_t address, char* out) {
    MessageBits m = EmptyMessage();
    PutBits(&m, static_cast<uint32_t>(format), 5);
    PutBits(&m, 0, 3 + 5 + 6); // FS, DR, UM
    PutBits(&m, field, 13);
    PutBits(&m, address, 24);
    MessageHex(m, out);
}

bool Answers(const Aircraft& a, int mode) {
    return mode == ModeA || mode == ModeC || (a.modeS && a.addressGiven);
}

Entry Reply(const Aircraft& a, int mode, double alt, double level, double start) {
    char data[15];
    switch (mode) {
    case ModeA:
        return AtcrbsEntry(a.squawk, level, start);
    case ModeC:
        return AtcrbsEntry(GillhamCode(alt), level, start);
    case AllCall11:
        AcquisitionMessage(a.address, data);
        break;
    case RollCall4:
        SurveillanceAltitudeReply(a.address, alt, data);
        break;
    default:
        SurveillanceIdentityReply(a.address, a.squawk, data);
        break;
    }
    return ModeSEntry(data, level, start);
}

} // namespace

double AntennaAzimuth(const Radar& r, double t) {
    // The remainders of whole turns are exact, so a northAt far from t
    // keeps the phase that t - northAt would round away.
    double period = r.rotation * 1e6;
    double turns = (std::fmod(t, period) - std::fmod(r.northAt, period)) / period;
    return 360.0 * (turns - std::floor(turns));
}

bool InBeam(double bearing, double azimuth, double beamwidth) {
    // The edge is in: a bearing on it by its digits stays in when the
    // difference comes out a rounding error above half the beam.
    return std::fabs(std::remainder(bearing - azimuth, 360.0)) <= beamwidth / 2 + 1e-9;
}

double RoundTrip(double range) {
    return 2.0 * range / SpeedOfLight * 1e6;
}

void SurveillanceAltitudeReply(uint32_t address, double alt, char* out) {
    SurveillanceReply(4, AltitudeField13(alt), address, out);
}

void SurveillanceIdentityReply(uint32_t address, int squawk, char* out) {
    SurveillanceReply(5, IdentityField13(squawk), address, out);
}

double RadarPositions(const Radar& r) {
    double interrogations = std::ceil(r.duration * r.prf / 1e6);
    return interrogations * static_cast<double>(r.aircraft.size());
}

long MakeRadarReplies(const Radar& r, size_t room, std::vector<Entry>* out) {
    Vector3 site = PointAt(r.site.lat, r.site.lon);
    LocalFrame frame = FrameAt(site);
    std::vector<Flight> flights;
    for (const Aircraft& a : r.aircraft)
        flights.push_back(PlanFlight(a));
    long heard = 0;
    double end = r.startTime + r.duration;
    for (long k = 0;; k++) {
        double t = r.startTime + static_cast<double>(k) * 1e6 / r.prf;
        if (!(t < end))
            break;
        double azimuth = AntennaAzimuth(r, t);
        int mode = r.modes[static_cast<size_t>(k) % r.modes.size()];
        for (size_t i = 0; i < r.aircraft.size(); i++) {
            const Aircraft& a = r.aircraft[i];
            if (!Answers(a, mode))
                continue;
            double since = (t - r.startTime) / 1e6;
            Vector3 p = FlightPointAt(flights[i], since);
            if (!InBeam(BearingFrom(frame, p), azimuth, r.beamwidth))
                continue;
            double alt = FlightAltitudeAt(flights[i], since);
            double range = SlantRange(site, r.site.alt, p, alt);
            double level;
            if (!LevelAtRange(r.level, range / NauticalMile, &level))
                continue;
            double turnaround = mode == ModeA || mode == ModeC ? AtcrbsTurnaround : ModeSTurnaround;
            double start = t + RoundTrip(range) + turnaround;
            if (start > MaxTime)
                continue; // past the latest start an entry holds
            heard++;
            if (out->size() < room)
                out->push_back(Reply(a, mode, alt, level, start));
        }
    }
    return heard;
}
