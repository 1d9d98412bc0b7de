// An entry as a JSON object: every field of the record by its record name,
// in record order, readable by people (type and modes by name, ATCRBS code
// and mask as four octal digits, bit lists as arrays). The JSON entry file
// writes and reads entries in this form; a script's template step names
// settings in it.
#pragma once

#include "files/json_scalar.h"
#include "model/entry.h"

#include <cstddef>

#include <string>

// What the file's "format" and "version" keys must hold.
constexpr char JsonEntryFormatName[] = "korvane-entries";
constexpr int JsonEntryFormatVersion = 1;

// Longest text FormatEntryObject writes (every string escaped throughout).
constexpr int EntryObjectTextSize = 4096;

// Writes e as one JSON object, a line per record field indented by indent
// spaces, the groups on their line; no line break after the closing brace.
// Returns the length written into out (EntryObjectTextSize bytes).
int FormatEntryObject(const Entry* e, int indent, char* out);

// --- reading event by event -------------------------------------------------
// A reader that takes a file's parse events one by one (rather than a
// document of each entry) walks the fields with these.

struct RecordField;

// Where a value goes inside an entry: a field of a block, or the entry's own
// level (field null), where the entry's keys are looked up.
struct EntryFieldPlace {
    const RecordField* field;
    const RecordField* fields; // the fields of the level it is one of
    char* block;               // the block holding the field (the entry itself at its own level)
    int groupLastMode;         // the last mode name of a mode field inside the block
};

EntryFieldPlace EntryLevel(Entry* e);

// The field named key inside within (the entry's level or a group such as
// "amplitude"); false when there is no such key there. out holds the place
// of the key before, if any: the field after it there is tried first, as
// keys come in record order in every file the writer makes.
bool FindEntryField(const EntryFieldPlace& within, std::string_view key, EntryFieldPlace* out);

// Whether the place takes keys (the entry's level or a group) or an array
// of numbers (bit numbers, reserved bytes, the bytes after a string's end).
bool TakesKeys(const EntryFieldPlace& p);
bool TakesList(const EntryFieldPlace& p);

// Sets the field at p from v; false with what was expected in error, after
// the place within the field (": expected a number"), so that the caller
// adds the field's own place only when there is a fault. A field that takes
// an object or array says so.
bool ApplyEntryValue(const JsonScalar& v, const EntryFieldPlace& p, std::string* error);

// The most numbers a list field takes (the bytes after an empty string).
constexpr int ByteListLimit = 31;

// Sets the list at p from its count numbers ("[2]: expected a bit number
// 0..255"); a count beyond what the field takes is refused.
bool ApplyEntryList(const JsonScalar* items, size_t count, const EntryFieldPlace& p,
                    std::string* error);

// --- reading a held tree ------------------------------------------------------

struct JsonValue;

// Sets the fields that object names, leaving the others as they are. False
// on the first key or value that does not fit, with the place (below where,
// the object's own place) and what was expected in error
// ("entries[3].amplitude.value: expected a number").
bool ApplyEntryObject(const JsonValue& object, Entry* e, const std::string& where,
                      std::string* error);

// --- the names --------------------------------------------------------------

// The key of the entry's field at offset (offsetof(Entry, amplitude) gives
// "amplitude"), and of a VariedValue's field ("min").
const char* EntryKey(size_t offset);
const char* VariedKey(size_t offset);

// The name of a transmission type ("ModeS112"), and the type a name gives
// (-1 for none).
const char* TypeKey(int type);
int TypeOfKey(std::string_view name);

// A number as the writer gives it: the shortest text that reads back the
// same, without an exponent where people expect none ("6000000000").
std::string JsonNumberText(double v);
