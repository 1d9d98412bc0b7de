// Reading a scenario script and running its steps. Every step ends in the
// engine operation of the GUI command it stands for; the settings a template
// step names are held to the rules the configuration dialogs apply on OK.
#include "cli/create_script.h"

#include "cli/cli_front_end.h"
#include "files/json_entry_fields.h"
#include "model/creation.h"
#include "model/deletion.h"
#include "model/entry_table.h"
#include "model/position.h"
#include "model/section_rules.h"
#include "model/variation.h"

#include <cstdio>
#include <cstring>
#include <string>

using nlohmann::json;

// Turns a JSON script into changes of the shared Korvane state. LoadScript checks the outer object
// and keeps the steps array; RunScriptSteps then hands each step to the handler its single key
// selects. Template, start and create steps work through EntryTemplate, while move and delete
// steps address entries by their current record number, so the order of steps matters. The first
// failure stops the run with a message naming the place, such as steps[2].move.to, and the changes
// made by earlier steps stay in memory.
static bool Bad(const std::string& where, const std::string& what) {
    return Refuse("Bad Script: %s", (where + ": " + what).c_str());
}

// The value of a JSON whole number within lower..upper.
static bool WholeIn(const json& v, int64_t lower, int64_t upper, int64_t* out) {
    // The library reads 3.0 as a floating-point number, so it is refused here even though its
    // value is whole.
    if (!v.is_number_integer())
        return false;
    // Compared unsigned first, because a huge value would turn negative in the int64_t below:
    // 18446744073709551615 would become -1, which the range of a create step accepts. The cast
    // needs an upper that is not negative.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(upper))
        return false;
    int64_t n = v.get<int64_t>();
    if (n < lower || n > upper)
        return false;
    *out = n;
    return true;
}

// --- the outer object -------------------------------------------------------

static std::string ReadAll(FILE* f) {
    std::string text;
    char chunk[65536];
    // The size is not asked for beforehand, so a pipe can be read as well as a regular file.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        text.append(chunk, n);
    return text;
}

// The library's text names the line and column of a syntax error.
static bool ParseScriptText(const std::string& text, json* out) {
    try {
        *out = json::parse(text);
    } catch (const json::parse_error& e) {
        const char* what = e.what();
        // The library puts its own error tag before these words. Skipping both makes the message
        // start at the line and column; if the words are absent, the whole text is shown.
        const char* at = std::strstr(what, "parse error at ");
        return Refuse("Bad Script: %s", at != nullptr ? at + std::strlen("parse error at ") : what);
    }
    return true;
}

static bool ReadSetting(const std::string& key, const json& v, Script* s) {
    int64_t n;
    if (key == "seed") {
        if (!WholeIn(v, 0, UINT32_MAX, &n))
            return Bad("seed", "expected a whole number 0..4294967295");
        // Zero is a valid seed, so a flag of its own has to tell that one was given.
        s->seedGiven = true;
        s->seed = static_cast<uint32_t>(n);
    } else if (key == "chassis") {
        if (!WholeIn(v, 1, 3, &n))
            return Bad("chassis", "expected 1, 2 or 3");
        s->chassis = static_cast<int>(n);
    } else if (key == "steps") {
        if (!v.is_array())
            return Bad("steps", "expected an array of steps");
        // Only the array itself is checked here. Each step is checked when it runs, because a
        // record number is valid or not depending on the steps before it.
        s->steps = v;
    } else {
        return Bad(key, "unknown key");
    }
    return true;
}

bool LoadScript(const char* path, Script* s) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return Refuse("Unable to open file: \n %s", path);
    std::string text = ReadAll(f);
    std::fclose(f);
    json script;
    if (!ParseScriptText(text, &script))
        return false;
    if (!script.is_object())
        return Bad("script", "expected an object with \"steps\"");
    s->steps = json::array();
    // The library keeps an object's members sorted by name, so with several bad keys the one
    // reported is the first by name, not by its place in the text.
    for (auto item = script.begin(); item != script.end(); ++item)
        if (!ReadSetting(item.key(), item.value(), s))
            return false;
    // The loop sees only keys that are present, and steps already holds an empty array, so without
    // this test a forgotten key would pass as a script with nothing to do. An explicit empty array
    // is accepted.
    if (!script.contains("steps"))
        return Bad("steps", "expected an array of steps");
    return true;
}

// --- the steps ----------------------------------------------------------------

// The template's settings as each configuration dialog stores them on OK:
// every section the step names, and the section of the type it chooses (as
// choosing a type is confirming its dialog).
static void StoreNamedSections(const json& t, Entry* e, bool typeGiven) {
    auto named = [&t](const char* key) { return t.contains(key); };
    auto minimumWins = [&t](const char* key) {
        // at() throws on a missing key, so named must be asked first. A block that is not an
        // object contains neither key and yields false.
        const json& block = t.at(key);
        return block.contains("min") && !block.contains("max");
    };
    if (named("modeS112") || (typeGiven && e->type == ModeS112))
        StoreModeS112(&e->modeS112);
    if (named("modeS56") || (typeGiven && e->type == ModeS56))
        StoreModeS56(&e->modeS56);
    if (named("atcrbsCode") || named("atcrbsMask") || named("atcrbsMode") ||
        (typeGiven && e->type == Atcrbs))
        StoreAtcrbs(e);
    // Choosing Pulse stores the width even when the step has no such key, so named guards the call
    // of minimumWins here.
    if (named("width") || (typeGiven && e->type == Pulse))
        StoreRange(&e->width, &WidthRange, named("width") && minimumWins("width"));
    if (named("amplitude"))
        StoreRange(&e->amplitude, &AmplitudeRange, minimumWins("amplitude"));
    if (named("spacing"))
        StoreRange(&e->spacing, &TimingRange, minimumWins("spacing"));
}

static bool TemplateStep(const json& t, const std::string& where) {
    if (!t.is_object())
        return Bad(where, "expected an object of template settings");
    if (t.contains("startTime"))
        return Bad(where + ".startTime", "not a template setting (a start step sets it)");
    if (t.contains("batchCount"))
        return Bad(where + ".batchCount", "not a template setting (a create step sets it)");
    // All the work is done on a copy that replaces the template only at the end, so a refused step
    // leaves the template as it was.
    Entry work = Korvane.EntryTemplate;
    std::string error;
    if (!ApplyEntryObject(t, &work, where, &error))
        return Refuse("Bad Script: %s", error.c_str());
    bool typeGiven = t.contains("type");
    // Tested after the settings are applied, when work.type holds the chosen value, and only if
    // the step gave a type. The comparison relies on the four types lying between ModeS56 and
    // Pulse in the enum's order. It comes before StoreNamedSections, which picks a section by that
    // type.
    if (typeGiven && (work.type < ModeS56 || work.type > Pulse))
        return Bad(where + ".type", "expected ModeS56, Atcrbs, ModeS112 or Pulse");
    StoreNamedSections(t, &work, typeGiven);
    Korvane.EntryTemplate = work;
    return true;
}

// The position control with nothing selected: where the next batch begins.
static bool StartStep(const json& v, const std::string& where) {
    if (!v.is_number())
        return Bad(where, "expected a start time in us");
    Korvane.EntryTemplate.startTime = NormalizeTime(v.get<double>());
    return true;
}

// Create Entries with the count typed: held to the free room as the
// creation dialog holds it.
static bool CreateStep(const json& v, const std::string& where) {
    int64_t n;
    // The bounds only make the cast to int below lossless. Zero and negative counts get through,
    // and HoldToFreeRoom settles what becomes of them.
    if (!WholeIn(v, INT32_MIN, INT32_MAX, &n))
        return Bad(where, "expected a whole number of entries");
    // CreateBatch takes no arguments, so the count must be in the template before the call.
    Korvane.EntryTemplate.batchCount = HoldToFreeRoom(static_cast<int>(n));
    CreateBatch();
    return true;
}

// A record number of the list within first..EntryCount.
static bool RecordNumber(const json& step, const char* key, int first, const std::string& where,
                         int* out) {
    int64_t n;
    if (step.contains(key) && WholeIn(step.at(key), first, Korvane.EntryCount, &n)) {
        *out = static_cast<int>(n);
        return true;
    }
    // With an empty list and first at 1 the other message would offer the range 1..0, so this case
    // gets its own text.
    if (Korvane.EntryCount < first)
        return Bad(where + "." + key, "expected a record number, but the list has " +
                                          std::to_string(Korvane.EntryCount) + " entries");
    return Bad(where + "." + key, "expected a record number " + std::to_string(first) + ".." +
                                      std::to_string(Korvane.EntryCount));
}

// Refuses a value that is not an object and any key besides a and b. A missing key is left to the
// caller's own checks, which can rely on having an object.
static bool OnlyKeys(const json& step, const char* a, const char* b, const std::string& where) {
    if (!step.is_object())
        return Bad(where, std::string("expected an object with \"") + a + "\" and \"" + b + "\"");
    for (auto item = step.begin(); item != step.end(); ++item)
        if (item.key() != a && item.key() != b)
            return Bad(where + "." + item.key(), "unknown key");
    return true;
}

// Selecting the entry by its number, the position control on it, and back
// to the template, so that later template steps change the template.
static bool MoveStep(const json& v, const std::string& where) {
    int record;
    if (!OnlyKeys(v, "entry", "to", where) || !RecordNumber(v, "entry", 1, where, &record))
        return false;
    // Checked before the selection changes, so a refused move leaves SelectedRecord and EditTarget
    // alone.
    if (!v.contains("to") || !v.at("to").is_number())
        return Bad(where + ".to", "expected a start time in us");
    Korvane.SelectedRecord = record;
    // Records count from 1 and the table from 0: record 3 is EntryTable[2].
    Korvane.EditTarget = Korvane.EntryTable[record - 1];
    MoveEntry(record - 1, v.at("to").get<double>());
    Korvane.SelectedRecord = 0;
    Korvane.EditTarget = &Korvane.EntryTemplate;
    return true;
}

// Multiple Delete with the range typed.
static bool DeleteStep(const json& v, const std::string& where) {
    int first, last;
    // The first number becomes the lower bound of the second, so a reversed range is refused: from
    // 5 to 3 in a list of 9 reports that 5..9 was expected. Equal numbers are allowed.
    if (!OnlyKeys(v, "from", "to", where) || !RecordNumber(v, "from", 1, where, &first) ||
        !RecordNumber(v, "to", first, where, &last))
        return false;
    DeleteRecords(first, last);
    // The edit target must not remain on an entry that may be gone, so it returns to the template,
    // as after a move.
    Korvane.SelectedRecord = 0;
    Korvane.EditTarget = &Korvane.EntryTemplate;
    return true;
}

// Pairs a step's key with its handler, which gets the value under that key and the path for
// messages, and returns false once it has refused.
struct StepKind {
    const char* name;
    bool (*run)(const json& value, const std::string& where);
};

// A new kind of step needs a row here and a mention in the message of RunStep, which lists the
// kinds by hand.
static const StepKind StepKinds[] = {{"template", TemplateStep},
                                     {"start", StartStep},
                                     {"create", CreateStep},
                                     {"move", MoveStep},
                                     {"delete", DeleteStep}};

static bool RunStep(const json& step, const std::string& where) {
    // Exactly one key is required, since two actions in one object would have no reliable order.
    // An unknown key falls out of the loop and shares the message below.
    if (step.is_object() && step.size() == 1)
        for (const StepKind& k : StepKinds)
            if (step.begin().key() == k.name)
                return k.run(step.begin().value(), where + "." + k.name);
    return Bad(where, "expected one of {\"template\": ...}, {\"start\": ...}, {\"create\": ...}, "
                      "{\"move\": ...}, {\"delete\": ...}");
}

// Needs the array LoadScript leaves in steps. Places count from 0, so a fault in the first step is
// reported at steps[0].
bool RunScriptSteps(const Script* s) {
    for (size_t i = 0; i < s->steps.size(); i++)
        if (!RunStep(s->steps[i], "steps[" + std::to_string(i) + "]"))
            return false;
    return true;
}
