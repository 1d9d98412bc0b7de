// Squitters of the traffic step: schedule, flight state at each squitter's
// start, level at the receiver and the message of its kind.
#include "model/traffic.h"

#include "model/flight.h"
#include "model/great_circle.h"
#include "model/made_entry.h"
#include "model/squitter_messages.h"
#include "model/squitter_schedule.h"

#include <cmath>

namespace {

// Turns one scheduled squitter into an entry. The buffer fits the longest message, 28 hex digits
// and a NUL; the acquisition message needs only 14 digits.
Entry SquitterEntry(const Aircraft& a, const FlightState& s, const Squitter& q, double level) {
    char data[29];
    switch (q.kind) {
    case PositionSquitter:
        AirbornePositionMessage(a.address, s.alt, q.odd, CprEncodeAirborne(s.lat, s.lon, q.odd),
                                data);
        break;
    case VelocitySquitter: {
        // Track counts clockwise from north, so the sine gives east and the cosine north: 450
        // knots at 90 degrees is 450 east, 0 north.
        double track = s.track * Pi / 180.0;
        AirborneVelocityMessage(a.address, s.speed * std::sin(track), s.speed * std::cos(track),
                                s.verticalRate, data);
        break;
    }
    case IdentificationSquitter:
        IdentificationMessage(a.address, a.categorySet, a.categoryDigit, a.callsign, data);
        break;
    default:
        AcquisitionMessage(a.address, data);
        break;
    }
    return ModeSEntry(data, level, q.time);
}

} // namespace

double TrafficPositions(const Traffic& t) {
    double positions = 0.0;
    for (const Aircraft& a : t.aircraft)
        for (int kind = 0; kind < SquitterKindCount; kind++)
            if (a.squitters >> kind & 1)
                positions += std::floor(t.duration / SquitterIntervals[kind].shortest) + 1.0;
    return positions;
}

// Entries come out grouped by aircraft, then by kind, not in time order. The room test uses the
// whole size of out, entries already in it included.
long MakeTrafficEntries(const Traffic& t, size_t room, std::vector<Entry>* out) {
    Vector3 receiver = PointAt(t.receiver.lat, t.receiver.lon);
    std::vector<Squitter> squitters;
    long heard = 0;
    for (size_t i = 0; i < t.aircraft.size(); i++) {
        const Aircraft& a = t.aircraft[i];
        Flight flight = PlanFlight(a);
        // ScheduleSquitters appends, so without this the previous aircraft's squitters would be
        // made again along this one's flight.
        squitters.clear();
        ScheduleSquitters(a.squitters, static_cast<int>(i), t.startTime, t.duration, &squitters);
        for (const Squitter& q : squitters) {
            FlightState s = FlightAt(flight, (q.time - t.startTime) / 1e6);
            double range = SlantRange(receiver, t.receiver.alt, s.point, s.alt) / NauticalMile;
            double level;
            if (!LevelAtRange(t.level, range, &level))
                continue;
            // Counted before the room test, so the result can exceed the number of entries
            // appended.
            heard++;
            if (out->size() < room)
                out->push_back(SquitterEntry(a, s, q, level));
        }
    }
    return heard;
}
