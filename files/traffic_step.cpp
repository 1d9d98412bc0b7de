// Reading a traffic step and making its squitters as entries, sorted,
// analysed and saved like any other.
#include "files/traffic_step.h"

#include "files/air_step_values.h"
#include "files/script_values.h"
#include "model/traffic.h"

// Reads a traffic step into a local Traffic and has its entries made only once every setting is
// accepted. The chain of readers stops at the first one that fails, unknown keys before any value.
bool TrafficStep(const JsonValue& step, const std::string& where) {
    Traffic t;
    if (!ReadScriptObject(step, where, {"startTime", "duration", "receiver", "level", "aircraft"},
                          "expected an object with \"startTime\", \"duration\", \"receiver\", "
                          "\"level\" and \"aircraft\"") ||
        !ReadTimeSpan(step, where, &t.startTime, &t.duration) ||
        !ReadSite(step, "receiver", where, &t.receiver) || !ReadLevelLaw(step, where, &t.level) ||
        !ReadAircraftList(step, where, TrafficAircraft, &t.aircraft))
        return false;
    // The callback holds t by reference, so it may run only until this function returns.
    return CreateStepEntries(
        where, "squitters", TrafficPositions(t),
        [&t](size_t room, std::vector<Entry>* out) { return MakeTrafficEntries(t, room, out); });
}
