// Reading a radar step and making its replies as entries.
#include "files/radar_step.h"

#include "files/air_step_values.h"
#include "files/script_values.h"
#include "model/radar.h"

namespace {

// Appends one number per item to modes, in the script's order; a repeated name is kept, so ["C",
// "A", "C"] gives 1, 0, 1. Nothing is cleared first, and items before a bad one stay in the
// vector, so the caller must discard it on false.
bool ReadModes(const JsonValue& step, const std::string& where, std::vector<int>* modes) {
    // A name's index here is the number pushed, so a reordering would silently change which mode a
    // script asks for.
    static const char* const Names[] = {"A", "C", "S11", "S4", "S5"}; // by InterrogationMode
    std::string place = KeyPlace(where, "modes");
    const char* expected = "expected an array of \"A\", \"C\", \"S11\", \"S4\", \"S5\"";
    const JsonValue* v = FindMember(step, "modes");
    if (v == nullptr || v->kind != JsonValue::Array || v->items.empty())
        return BadScript(place, expected);
    for (size_t i = 0; i < v->items.size(); i++) {
        const JsonValue& m = v->items[i];
        // An item that is no string or matches no name adds nothing, so an unchanged size marks it
        // as bad.
        size_t before = modes->size();
        for (int k = 0; k < static_cast<int>(std::size(Names)); k++)
            if (m.kind == JsonValue::String && m.text == Names[k])
                modes->push_back(k);
        if (modes->size() == before)
            return BadScript(ItemPlace(place, i), expected);
    }
    return true;
}

// A number at key that must be above 0 and at most upper.
bool ReadPositive(const JsonValue& step, const char* key, const std::string& where, double upper,
                  const char* unit, double* out) {
    // The cast makes 3600.0 read "3600" rather than "3600.000000"; a limit with a fraction would
    // be misquoted.
    std::string expected = std::string("expected a number of ") + unit + " above 0, at most " +
                           std::to_string(static_cast<int>(upper));
    if (!ScriptNumberAt(step, key, where, expected, out))
        return false;
    // Negating the accepted range also refuses NaN, for which both comparisons are false.
    if (!(*out > 0.0 && *out <= upper))
        return BadScript(KeyPlace(where, key), expected);
    return true;
}

bool ReadAntenna(const JsonValue& step, const std::string& where, Radar* r) {
    // Stands when the optional key is absent; a key that is present must still hold a number.
    r->northAt = 0.0;
    if (FindMember(step, "northAt") != nullptr &&
        !ScriptNumberAt(step, "northAt", where, "expected a time in us", &r->northAt))
        return false;
    return ReadPositive(step, "rotation", where, 3600.0, "s", &r->rotation) &&
           ReadPositive(step, "beamwidth", where, 360.0, "degrees", &r->beamwidth) &&
           ReadPositive(step, "prf", where, 2000.0, "interrogations a second", &r->prf);
}

} // namespace

bool RadarStep(const JsonValue& step, const std::string& where) {
    Radar r;
    // The chain stops at the first reader that fails, before any reply is made. "northAt" is an
    // allowed key but missing from the message because it may be left out.
    if (!ReadScriptObject(step, where,
                          {"startTime", "duration", "site", "rotation", "northAt", "beamwidth",
                           "prf", "modes", "level", "aircraft"},
                          "expected an object with \"startTime\", \"duration\", \"site\", "
                          "\"rotation\", \"beamwidth\", \"prf\", \"modes\", \"level\" and "
                          "\"aircraft\"") ||
        !ReadTimeSpan(step, where, &r.startTime, &r.duration) ||
        !ReadSite(step, "site", where, &r.site) || !ReadAntenna(step, where, &r) ||
        !ReadModes(step, where, &r.modes) || !ReadLevelLaw(step, where, &r.level) ||
        !ReadAircraftList(step, where, RadarAircraft, &r.aircraft))
        return false;
    // The lambda refers to the local r, so it must run before this function returns.
    return CreateStepEntries(
        where, "replies", RadarPositions(r),
        [&r](size_t room, std::vector<Entry>* out) { return MakeRadarReplies(r, room, out); });
}
