// Reading a traffic step and making its squitters as entries, sorted,
// analysed and saved like any other.
#include "files/traffic_step.h"

#include "files/air_step_values.h"
#include "files/script_values.h"
#include "model/creation.h"
#include "model/entry_table.h"
#include "model/traffic.h"

bool TrafficStep(const JsonValue& step, const std::string& where) {
    Traffic t;
    if (!ReadScriptObject(step, where, {"startTime", "duration", "receiver", "level", "aircraft"},
                          "expected an object with \"startTime\", \"duration\", \"receiver\", "
                          "\"level\" and \"aircraft\"") ||
        !ReadTimeSpan(step, where, &t.startTime, &t.duration) ||
        !ReadSite(step, "receiver", where, &t.receiver) || !ReadLevelLaw(step, where, &t.level) ||
        !ReadAircraftList(step, where, TrafficAircraft, &t.aircraft))
        return false;
    size_t room = static_cast<size_t>(MaxEntries - Korvane.EntryCount);
    std::vector<Entry> entries;
    long heard = MakeTrafficEntries(t, room, &entries);
    if (heard > static_cast<long>(room))
        return BadScript(where, std::to_string(heard) + " squitters do not fit in the " +
                                    std::to_string(room) + " free entries");
    CreateEntries(entries.data(), static_cast<int>(entries.size()));
    return true;
}
