// Reading the shared settings of the traffic and radar steps, each value
// checked against the range its field can carry.
#include "files/air_step_values.h"

#include "files/json_entry_fields.h"
#include "files/script_values.h"
#include "model/creation.h"
#include "model/entry_table.h"
#include "model/squitter_messages.h"
#include "model/variation.h"

#include <cstring>

namespace {

// A number at key within lower..upper, named by its unit in the messages;
// when absent, fallback if one is given (optional), else the expected
// message.
struct NumberRule {
    const char* key;
    // Both limits are inclusive: ReadNumber refuses only what lies strictly above upper or below
    // lower.
    double lower, upper;
    const char* unit; // "ft", "degrees", ...
    // When this is false the fallback is never used, so the required rules below fill it with a
    // plain 0.0.
    bool optional;
    double fallback;
};

// Reads one number in three stages: an absent optional key takes the fallback, ScriptNumberAt
// refuses what it cannot read as a number, and the range is tested last. A value out of range has
// already been written to *out when false comes back, so callers must not use the output after a
// failure.
bool ReadNumber(const JsonValue& object, const NumberRule& r, const std::string& where,
                double* out) {
    const JsonValue* v = FindMember(object, r.key);
    // This has to come before ScriptNumberAt, which is handed the "expected" message and would
    // otherwise be asked for a key that may rightly be missing. The fallback is not checked
    // against the range.
    if (v == nullptr && r.optional) {
        *out = r.fallback;
        return true;
    }
    std::string place = KeyPlace(where, r.key);
    std::string expected = std::string("expected a number of ") + r.unit + ", " +
                           JsonNumberText(r.lower) + ".." + JsonNumberText(r.upper);
    if (!ScriptNumberAt(object, r.key, where, expected, out))
        return false;
    // The message quotes v->text, the number as the JSON value holds it, beside the limit it
    // broke: an altitude of 60000 against a limit of 50175 reads "60000 is above 50175 ft".
    if (*out > r.upper)
        return BadScript(place, v->text + " is above " + JsonNumberText(r.upper) + " " + r.unit);
    if (*out < r.lower)
        return BadScript(place, v->text + " is below " + JsonNumberText(r.lower) + " " + r.unit);
    return true;
}

// Applies the rules in list order and stops at the first refusal, so one bad value is reported at
// a time and the outputs before it are already filled.
bool ReadNumbers(const JsonValue& object, const std::string& where,
                 std::initializer_list<std::pair<NumberRule, double*>> rules) {
    for (const auto& r : rules)
        if (!ReadNumber(object, r.first, where, r.second))
            return false;
    return true;
}

constexpr NumberRule Latitude = {"lat", -90.0, 90.0, "degrees", false, 0.0};
constexpr NumberRule Longitude = {"lon", -180.0, 180.0, "degrees", false, 0.0};

// A function rather than a constant because need differs: an aircraft must give its altitude,
// while a waypoint may leave it out.
NumberRule Altitude(bool optional, double fallback) {
    return {"alt", LowestAltitude, HighestAltitude, "ft", optional, fallback};
}

// A missing address is not refused here, only recorded in addressGiven. ReadAircraft then decides
// whether the step needs one, and ReadModeS takes its default from the flag. "4840D6" is stored as
// 0x4840D6.
bool ReadAddress(const JsonValue& a, const std::string& where, Aircraft* out) {
    const JsonValue* v = FindMember(a, "address");
    out->addressGiven = v != nullptr;
    if (v == nullptr)
        return true;
    const char* expected = "expected six hex digits";
    bool good = v->kind == JsonValue::String && v->text.size() == 6;
    for (size_t i = 0; good && i < 6; i++)
        good = std::strchr("0123456789ABCDEFabcdef", v->text[i]) != nullptr;
    if (!good)
        return BadScript(KeyPlace(where, "address"), expected);
    out->address = static_cast<uint32_t>(std::stoul(v->text, nullptr, 16));
    return true;
}

// Must run after ReadAddress, because an aircraft without a callsign is named by its address as
// six upper-case hex digits: 0x4840D6 becomes "4840D6".
bool ReadCallsign(const JsonValue& a, const std::string& where, Aircraft* out) {
    std::string text;
    if (FindMember(a, "callsign") == nullptr) {
        std::snprintf(out->callsign, sizeof out->callsign, "%06X", out->address);
        return true;
    }
    const char* expected = "expected up to 8 of A-Z, 0-9 and space";
    if (!ScriptStringAt(a, "callsign", where, expected, &text))
        return false;
    bool good = text.size() <= 8;
    // A negative CallsignCode marks a character that a callsign cannot carry; one such character
    // spoils the whole text.
    for (char c : text)
        good = good && CallsignCode(c) >= 0;
    if (!good)
        return BadScript(KeyPlace(where, "callsign"), expected);
    std::snprintf(out->callsign, sizeof out->callsign, "%s", text.c_str());
    return true;
}

bool ReadCategory(const JsonValue& a, const std::string& where, Aircraft* out) {
    // The default goes through the same check and split as a given text, so "A0" yields set 'A'
    // and digit 0 just as "A3" yields 'A' and 3.
    std::string text = "A0";
    const char* expected = "expected a category set A-D and a digit 0-7, as \"A3\"";
    if (FindMember(a, "category") != nullptr &&
        !ScriptStringAt(a, "category", where, expected, &text))
        return false;
    // The length is tested first so that the two characters indexed after it exist.
    if (text.size() != 2 || text[0] < 'A' || text[0] > 'D' || text[1] < '0' || text[1] > '7')
        return BadScript(KeyPlace(where, "category"), expected);
    out->categorySet = text[0];
    out->categoryDigit = text[1] - '0';
    return true;
}

bool ReadSquitters(const JsonValue& a, const std::string& where, Aircraft* out) {
    // The position of a name is its bit number in the squitters mask, so this order must stay in
    // step with the squitter kinds of the model.
    static const char* const Names[SquitterKindCount] = {"position", "velocity", "identification",
                                                         "acquisition"};
    out->squitters = AllSquitters;
    const JsonValue* v = FindMember(a, "squitters");
    if (v == nullptr)
        return true;
    std::string place = KeyPlace(where, "squitters");
    const char* expected =
        "expected an array of \"position\", \"velocity\", \"identification\", \"acquisition\"";
    if (v->kind != JsonValue::Array)
        return BadScript(place, expected);
    // An array that is present replaces the default of all kinds, so an empty one leaves the
    // aircraft with no squitters. ["velocity", "acquisition"] sets bits 1 and 3, giving 10.
    out->squitters = 0;
    for (size_t i = 0; i < v->items.size(); i++) {
        unsigned before = out->squitters;
        for (int k = 0; k < SquitterKindCount; k++)
            if (v->items[i].kind == JsonValue::String && v->items[i].text == Names[k])
                out->squitters |= 1u << k;
        // An item that added no bit is refused. That covers an item that is not a string, an
        // unknown name, and also a name already listed earlier in the array.
        if (out->squitters == before)
            return BadScript(ItemPlace(place, i), expected);
    }
    return true;
}

bool ReadWaypoint(const JsonValue& w, const std::string& where, Waypoint* out) {
    if (!ReadScriptObject(w, where, {"lat", "lon", "alt", "speed"},
                          "expected an object with \"lat\" and \"lon\""))
        return false;
    // These flags keep a missing value apart from a given 0, since ReadNumbers stores 0 in both
    // cases.
    out->altGiven = FindMember(w, "alt") != nullptr;
    out->speedGiven = FindMember(w, "speed") != nullptr;
    return ReadNumbers(w, where,
                       {{Latitude, &out->lat},
                        {Longitude, &out->lon},
                        {Altitude(true, 0.0), &out->alt},
                        {{"speed", 0.0, FastestSpeed, "kt", true, 0.0}, &out->speed}});
}

bool ReadWaypoints(const JsonValue& a, const std::string& where, Aircraft* out) {
    const JsonValue* v = FindMember(a, "waypoints");
    if (v == nullptr)
        return true;
    std::string place = KeyPlace(where, "waypoints");
    if (v->kind != JsonValue::Array)
        return BadScript(place, "expected an array of waypoints");
    // Sized once before the loop, so each waypoint is read straight into its place and the
    // pointers handed out stay valid.
    out->waypoints.resize(v->items.size());
    for (size_t i = 0; i < v->items.size(); i++)
        if (!ReadWaypoint(v->items[i], ItemPlace(place, i), &out->waypoints[i]))
            return false;
    return true;
}

// Only the position and altitude are required; track, speed and vertical rate fall back to 0. A
// track may be given as either 0 or 360, and a negative vertical rate is accepted down to
// -SteepestClimb.
bool ReadMotion(const JsonValue& a, const std::string& where, Aircraft* out) {
    return ReadNumbers(a, where,
                       {{Latitude, &out->lat},
                        {Longitude, &out->lon},
                        {Altitude(false, 0.0), &out->alt},
                        {{"track", 0.0, 360.0, "degrees", true, 0.0}, &out->track},
                        {{"speed", 0.0, FastestSpeed, "kt", true, 0.0}, &out->speed},
                        {{"verticalRate", -SteepestClimb, SteepestClimb, "ft/min", true, 0.0},
                         &out->verticalRate}});
}

// Four octal digits, as a Mode A code is written.
bool ReadSquawk(const JsonValue& a, const std::string& where, bool needed, Aircraft* out) {
    // -1 stands for no squawk given, which keeps it apart from the valid code 0000.
    out->squawk = -1;
    const JsonValue* v = FindMember(a, "squawk");
    if (v == nullptr && !needed)
        return true;
    // A missing squawk gets this far only when the step needs one; it then fails here and shares
    // the message for a malformed code.
    bool good = v != nullptr && v->kind == JsonValue::String && v->text.size() == 4;
    int code = 0;
    for (size_t i = 0; good && i < 4; i++) {
        good = v->text[i] >= '0' && v->text[i] <= '7';
        // Each digit adds three bits: "7700" runs through 7, 63 and 504 to 4032, which is octal
        // 7700. After a bad digit the loop ends and the code is dropped.
        code = code << 3 | (v->text[i] - '0');
    }
    if (!good)
        return BadScript(KeyPlace(where, "squawk"), "expected four octal digits");
    out->squawk = code;
    return true;
}

// true or false; when not given, whether the aircraft has an address.
bool ReadModeS(const JsonValue& a, const std::string& where, Aircraft* out) {
    const JsonValue* v = FindMember(a, "modeS");
    // The default depends on addressGiven, so ReadAddress must have run before this.
    out->modeS = out->addressGiven;
    if (v == nullptr)
        return true;
    // The literals arrive as kind Other with their text, so a quoted "true" is a String and is
    // refused.
    if (v->kind != JsonValue::Other || (v->text != "true" && v->text != "false"))
        return BadScript(KeyPlace(where, "modeS"), "expected true or false");
    out->modeS = v->text == "true";
    return true;
}

bool ReadAircraft(const JsonValue& a, const std::string& where, AircraftStep step, Aircraft* out) {
    if (!ReadScriptObject(a, where,
                          {"address", "callsign", "category", "lat", "lon", "alt", "track", "speed",
                           "verticalRate", "waypoints", "squitters", "squawk", "modeS"},
                          "expected an object with \"lat\", \"lon\" and \"alt\""))
        return false;
    *out = Aircraft{};
    if (!ReadAddress(a, where, out))
        return false;
    // Checked here and not in ReadAddress, because the radar step accepts aircraft without an
    // address.
    if (step == TrafficAircraft && !out->addressGiven)
        return BadScript(KeyPlace(where, "address"), "expected six hex digits");
    // The chain stops at the first refusal. Callsign and Mode S take their defaults from the
    // address, so both must stay after ReadAddress; the squawk is required for the radar step
    // alone.
    return ReadCallsign(a, where, out) && ReadCategory(a, where, out) &&
           ReadMotion(a, where, out) && ReadWaypoints(a, where, out) &&
           ReadSquitters(a, where, out) && ReadSquawk(a, where, step == RadarAircraft, out) &&
           ReadModeS(a, where, out);
}

} // namespace

bool ReadTimeSpan(const JsonValue& step, const std::string& where, double* start,
                  double* duration) {
    if (!ReadNumbers(step, where,
                     {{{"startTime", 0.0, MaxTime, "us", false, 0.0}, start},
                      {{"duration", 0.0, MaxTime, "us", false, 0.0}, duration}}))
        return false;
    // Each value can be within its own range while the sum is not: a start at MaxTime with a
    // duration of 1 is refused, but an end exactly at MaxTime passes.
    if (*start + *duration > MaxTime)
        return BadScript(KeyPlace(where, "duration"),
                         "startTime + duration is above " + JsonNumberText(MaxTime) + " us");
    return true;
}

// The site itself is required, its altitude is not. It has its own altitude limits, -1000 to 60000
// ft, instead of those Altitude gives the aircraft.
bool ReadSite(const JsonValue& step, const char* key, const std::string& where,
              SitePosition* site) {
    std::string place = KeyPlace(where, key);
    const JsonValue* v = FindMember(step, key);
    const char* expected = "expected an object with \"lat\", \"lon\" and \"alt\"";
    if (v == nullptr)
        return BadScript(place, expected);
    return ReadScriptObject(*v, place, {"lat", "lon", "alt"}, expected) &&
           ReadNumbers(*v, place,
                       {{Latitude, &site->lat},
                        {Longitude, &site->lon},
                        {{"alt", -1000.0, 60000.0, "ft", true, 0.0}, &site->alt}});
}

bool ReadLevelLaw(const JsonValue& step, const std::string& where, LevelLaw* law) {
    std::string place = KeyPlace(where, "level");
    const JsonValue* v = FindMember(step, "level");
    const char* expected = "expected an object with \"dbm\" and \"atRange\"";
    if (v == nullptr)
        return BadScript(place, expected);
    if (!ReadScriptObject(*v, place, {"dbm", "atRange"}, expected) ||
        !ReadNumbers(*v, place,
                     {{{"dbm", -200.0, 200.0, "dBm", false, 0.0}, &law->dbm},
                      {{"atRange", 0.0, 100000.0, "NM", false, 0.0}, &law->atRange}}))
        return false;
    // The limits of a NumberRule are inclusive, so a range of exactly 0 passes ReadNumbers and has
    // to be turned away separately.
    if (law->atRange <= 0.0)
        return BadScript(KeyPlace(place, "atRange"), "expected a range above 0 NM");
    return true;
}

// An empty array is accepted and gives an empty list. After a failure the list already has its
// full size but is only partly read, so it must not be used.
bool ReadAircraftList(const JsonValue& step, const std::string& where, AircraftStep kind,
                      std::vector<Aircraft>* out) {
    std::string place = KeyPlace(where, "aircraft");
    const JsonValue* v = FindMember(step, "aircraft");
    if (v == nullptr || v->kind != JsonValue::Array)
        return BadScript(place, "expected an array of aircraft");
    out->resize(v->items.size());
    for (size_t i = 0; i < v->items.size(); i++)
        if (!ReadAircraft(v->items[i], ItemPlace(place, i), kind, &(*out)[i]))
            return false;
    return true;
}

bool CreateStepEntries(const std::string& where, const char* what, double positions,
                       const std::function<long(size_t room, std::vector<Entry>* out)>& make) {
    // Tested before make is called, so an oversized step is refused without the work being done.
    // Exactly MostStepPositions is still allowed.
    if (positions > MostStepPositions)
        return BadScript(where, JsonNumberText(positions) +
                                    " aircraft positions to work out are more than the " +
                                    JsonNumberText(MostStepPositions) + " a step takes");
    size_t room = static_cast<size_t>(MaxEntries - Korvane.EntryCount);
    std::vector<Entry> entries;
    long count = make(room, &entries);
    // make stops appending at room but returns the full number it wanted, which lets the message
    // name it: 41234 wanted with 35880 free is refused. The table is first touched by
    // CreateEntries below, so a refusal leaves it as it was.
    if (count > static_cast<long>(room))
        return BadScript(where, std::to_string(count) + " " + what + " do not fit in the " +
                                    std::to_string(room) + " free entries");
    CreateEntries(entries.data(), static_cast<int>(entries.size()));
    return true;
}
