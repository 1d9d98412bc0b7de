// Reading a scenario script and running its steps. Every step ends in the
// engine operation of the GUI command it stands for; the settings a template
// step names are held to the rules the configuration dialogs apply on OK.
#include "files/create_script.h"

#include "files/json_entry_fields.h"
#include "files/json_parse.h"
#include "files/radar_step.h"
#include "files/record_fields.h"
#include "files/script_values.h"
#include "files/traffic_step.h"
#include "model/creation.h"
#include "model/deletion.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/position.h"
#include "model/refuse.h"
#include "model/schedule.h"
#include "model/section_rules.h"
#include "model/timeline.h"
#include "model/variation.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

// --- the outer object -------------------------------------------------------

static bool ReadSetting(const std::string& key, JsonValue* v, Script* s) {
    int64_t n;
    if (key == "seed") {
        if (!ReadScriptWhole(*v, key, 0, UINT32_MAX, "expected a whole number 0..4294967295", &n))
            return false;
        s->seedGiven = true;
        s->seed = static_cast<uint32_t>(n);
    } else if (key == "chassis") {
        if (!ReadScriptWhole(*v, key, 1, MaxChassis, "expected 1, 2 or 3", &n))
            return false;
        s->chassis = static_cast<int>(n);
    } else if (key == "steps") {
        if (v->kind != JsonValue::Array)
            return BadScript(key, "expected an array of steps");
        s->steps = std::move(*v);
    } else {
        return BadScript(key, "unknown key");
    }
    return true;
}

bool ReadScriptText(std::string text, Script* s) {
    JsonValue script;
    std::string error;
    if (!ParseJsonValue(&text, &script, &error))
        return Refuse("Bad Script: %s", error.c_str());
    if (script.kind != JsonValue::Object)
        return BadScript("script", "expected an object with \"steps\"");
    s->steps = JsonValue{JsonValue::Array, {}, {}, {}};
    for (size_t i = 0; i < script.keys.size(); i++)
        if (!ReadSetting(script.keys[i], &script.items[i], s))
            return false;
    return FindMember(script, "steps") != nullptr ||
           BadScript("steps", "expected an array of steps");
}

bool LoadScript(const char* path, Script* s) {
    bool standardInput = std::strcmp(path, "-") == 0;
    FILE* f = standardInput ? stdin : std::fopen(path, "rb");
    if (f == nullptr)
        return Refuse("Unable to open file: \n %s", path);
    std::string text, error;
    bool read = ReadJsonInput(f, &text, &error);
    if (!standardInput)
        std::fclose(f);
    if (!read)
        return Refuse("Bad Script: %s", error.c_str());
    return ReadScriptText(std::move(text), s);
}

// --- the template step ----------------------------------------------------------

static const JsonValue* Named(const JsonValue& t, size_t entryOffset) {
    return FindMember(t, EntryKey(entryOffset));
}

// A range given by its minimum alone: the minimum wins, as in the dialog.
static bool MinimumWins(const JsonValue& t, size_t entryOffset) {
    const JsonValue* block = Named(t, entryOffset);
    return FindMember(*block, VariedKey(offsetof(VariedValue, min))) != nullptr &&
           FindMember(*block, VariedKey(offsetof(VariedValue, max))) == nullptr;
}

// The template's settings as each configuration dialog stores them on OK:
// every section the step names, and the section of the type it chooses (as
// choosing a type is confirming its dialog).
static void StoreNamedSections(const JsonValue& t, Entry* e, bool typeGiven) {
    if (Named(t, offsetof(Entry, modeS112)) || (typeGiven && e->type == ModeS112))
        StoreModeS112(&e->modeS112);
    if (Named(t, offsetof(Entry, modeS56)) || (typeGiven && e->type == ModeS56))
        StoreModeS56(&e->modeS56);
    if (Named(t, offsetof(Entry, atcrbsCode)) || Named(t, offsetof(Entry, atcrbsMask)) ||
        Named(t, offsetof(Entry, atcrbsMode)) || (typeGiven && e->type == Atcrbs))
        StoreAtcrbs(e);
    bool width = Named(t, offsetof(Entry, width)) != nullptr;
    if (width || (typeGiven && e->type == Pulse))
        StoreRange(&e->width, &WidthRange, width && MinimumWins(t, offsetof(Entry, width)));
    if (Named(t, offsetof(Entry, amplitude)))
        StoreRange(&e->amplitude, &AmplitudeRange, MinimumWins(t, offsetof(Entry, amplitude)));
    if (Named(t, offsetof(Entry, spacing)))
        StoreRange(&e->spacing, &TimingRange, MinimumWins(t, offsetof(Entry, spacing)));
}

// A warning for each number the step names that the dialogs' rules held to
// a limit rather than rounded to its grid (grid: of the reals of the block),
// field by field as the record table lists them.
static void WarnOfHeldFields(const JsonValue& t, const RecordField* fields, const char* given,
                             const char* held, double grid, const std::string& where) {
    for (const RecordField* f = fields; f->name != nullptr; f++) {
        const JsonValue* v = FindMember(t, f->name);
        if (v == nullptr)
            continue;
        std::string place = KeyPlace(where, f->name);
        const char* g = given + f->offset;
        const char* h = held + f->offset;
        int32_t gi, hi;
        double gx, hx;
        if (f->kind == GroupField) {
            bool level = fields == EntryFields && f->offset == offsetof(Entry, amplitude);
            WarnOfHeldFields(*v, f->group, g, h, level ? LevelGrid : TimeGrid, place);
        } else if (f->kind == RealField) {
            std::memcpy(&gx, g, sizeof gx);
            std::memcpy(&hx, h, sizeof hx);
            WarnIfHeld(place, gx, hx, grid);
        } else if (f->kind == WholeField || f->kind == CodeField || f->kind == ModeField) {
            std::memcpy(&gi, g, sizeof gi);
            std::memcpy(&hi, h, sizeof hi);
            if (gi != hi)
                ScriptWarning(place, std::to_string(gi) + " held to " + std::to_string(hi));
        }
    }
}

// The types a template may choose, every type but NoType: "ModeS56, Atcrbs,
// ModeS112" and last the one after lastSeparator.
static std::string TemplateTypes(const char* lastSeparator) {
    std::string list;
    for (int type = ModeS56; type <= Pulse; type++)
        list += (type == ModeS56 ? ""
                 : type == Pulse ? lastSeparator
                                 : ", ") +
                std::string(TypeKey(type));
    return list;
}

static bool TemplateStep(const JsonValue& t, const std::string& where) {
    if (t.kind != JsonValue::Object)
        return BadScript(where, "expected an object of template settings");
    if (Named(t, offsetof(Entry, startTime)))
        return BadScript(KeyPlace(where, EntryKey(offsetof(Entry, startTime))),
                         "not a template setting (a start step sets it)");
    if (Named(t, offsetof(Entry, batchCount)))
        return BadScript(KeyPlace(where, EntryKey(offsetof(Entry, batchCount))),
                         "not a template setting (a create step sets it)");
    const JsonValue* type = Named(t, offsetof(Entry, type));
    std::string typePlace = KeyPlace(where, EntryKey(offsetof(Entry, type)));
    Entry work = Korvane.EntryTemplate;
    std::string error;
    if (type != nullptr && type->kind == JsonValue::String && TypeOfKey(type->text) < 0)
        return BadScript(typePlace,
                         "unknown type \"" + type->text + "\" (" + TemplateTypes(", ") + ")");
    if (!ApplyEntryObject(t, &work, where, &error))
        return Refuse("Bad Script: %s", error.c_str());
    if (type != nullptr && (work.type < ModeS56 || work.type > Pulse))
        return BadScript(typePlace, "expected " + TemplateTypes(" or "));
    Entry given = work;
    StoreNamedSections(t, &work, type != nullptr);
    WarnOfHeldFields(t, EntryFields, reinterpret_cast<const char*>(&given),
                     reinterpret_cast<const char*>(&work), TimeGrid, where);
    Korvane.EntryTemplate = work;
    return true;
}

// --- the other steps ------------------------------------------------------------

const char StartExpected[] = "expected a start time in us";

// The position control with nothing selected: where the next batch begins.
static bool StartStep(const JsonValue& v, const std::string& where) {
    double t;
    if (!ReadScriptNumber(v, where, StartExpected, &t))
        return false;
    Korvane.EntryTemplate.startTime = NormalizeTime(t);
    WarnIfHeld(where, t, Korvane.EntryTemplate.startTime, TimeGrid);
    return true;
}

// Create Entries with the count typed: held to the free room as the
// creation dialog holds it.
static bool CreateStep(const JsonValue& v, const std::string& where) {
    int64_t n;
    if (!ReadScriptWhole(v, where, INT32_MIN, INT32_MAX, "expected a whole number of entries", &n))
        return false;
    if (n < 1)
        return BadScript(where, "expected a whole number of entries, at least 1");
    if (Korvane.EntryTemplate.type == NoType)
        return BadScript(where, "the template has no type");
    Korvane.EntryTemplate.batchCount = HoldToFreeRoom(static_cast<int>(n));
    if (Korvane.EntryTemplate.batchCount != n)
        ScriptWarning(where, std::to_string(n) + " held to " +
                                 std::to_string(Korvane.EntryTemplate.batchCount));
    CreateBatch();
    return true;
}

// A record number of the list within first..EntryCount.
static bool RecordNumber(const JsonValue& step, const char* key, int first,
                         const std::string& where, int* out) {
    std::string expected = Korvane.EntryCount < first
                               ? "expected a record number, but the list has " +
                                     std::to_string(Korvane.EntryCount) + " entries"
                               : "expected a record number " + std::to_string(first) + ".." +
                                     std::to_string(Korvane.EntryCount);
    int64_t n;
    if (!ScriptWholeAt(step, key, where, first, Korvane.EntryCount, expected, &n))
        return false;
    *out = static_cast<int>(n);
    return true;
}

// Moves placed since the table was last analysed: a run of move steps is
// analysed once, after its last move (the figures of the moves between are
// never looked at, and a full table's analysis takes milliseconds).
static bool MovesPlaced;

static void AnalyseAfterMoves() {
    if (MovesPlaced)
        AnalyseTimeline(true);
    MovesPlaced = false;
}

// Selecting the entry by its number, the position control on it, and back
// to the template, so that later template steps change the template.
static bool MoveStep(const JsonValue& v, const std::string& where) {
    int record;
    double to;
    if (!ReadScriptObject(v, where, {"entry", "to"},
                          "expected an object with \"entry\" and \"to\"") ||
        !RecordNumber(v, "entry", 1, where, &record) ||
        !ScriptNumberAt(v, "to", where, StartExpected, &to))
        return false;
    WarnIfHeld(KeyPlace(where, "to"), to, NormalizeTime(to), TimeGrid);
    Korvane.SelectedRecord = record;
    Korvane.EditTarget = Korvane.EntryTable[record - 1];
    PlaceEntry(record - 1, to);
    MovesPlaced = true;
    Korvane.SelectedRecord = 0;
    Korvane.EditTarget = &Korvane.EntryTemplate;
    return true;
}

// Multiple Delete with the range typed.
static bool DeleteStep(const JsonValue& v, const std::string& where) {
    int first, last;
    if (!ReadScriptObject(v, where, {"from", "to"},
                          "expected an object with \"from\" and \"to\"") ||
        !RecordNumber(v, "from", 1, where, &first) || !RecordNumber(v, "to", first, where, &last))
        return false;
    DeleteRecords(first, last);
    Korvane.SelectedRecord = 0;
    Korvane.EditTarget = &Korvane.EntryTemplate;
    return true;
}

namespace {
struct StepKind {
    const char* name;
    bool (*run)(const JsonValue& value, const std::string& where);
};
} // namespace

static const StepKind StepKinds[] = {{"template", TemplateStep}, {"start", StartStep},
                                     {"create", CreateStep},     {"move", MoveStep},
                                     {"delete", DeleteStep},     {"traffic", TrafficStep},
                                     {"radar", RadarStep}};

static bool RunStep(const JsonValue& step, const std::string& where) {
    if (step.kind == JsonValue::Object && step.keys.size() == 1)
        for (const StepKind& k : StepKinds)
            if (step.keys[0] == k.name) {
                if (k.run != MoveStep)
                    AnalyseAfterMoves();
                return k.run(step.items[0], KeyPlace(where, k.name));
            }
    std::string kinds;
    for (const StepKind& k : StepKinds)
        kinds += std::string(kinds.empty() ? "" : ", ") + "{\"" + k.name + "\": ...}";
    return BadScript(where, "expected one of " + kinds);
}

int ScriptChassis(const Script* script, int given) {
    return given != 0 ? given : script->chassis != 0 ? script->chassis : 1;
}

uint32_t ScriptSeed(const Script* script, bool seedGiven, uint32_t seed) {
    if (seedGiven)
        return seed;
    if (script->seedGiven)
        return script->seed;
    seed = static_cast<uint32_t>(std::time(nullptr));
    ShowWarning(("seed " + std::to_string(seed)).c_str());
    return seed;
}

bool RunScriptSteps(const Script* s) {
    bool ran = true;
    for (size_t i = 0; ran && i < s->steps.items.size(); i++)
        ran = RunStep(s->steps.items[i], ItemPlace("steps", i));
    AnalyseAfterMoves();
    return ran;
}
