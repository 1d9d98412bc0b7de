// The JSON form of an entry, field by field as the record table
// (record_fields.h) lists them: the writer and the reader walk the same
// table, so they cannot disagree on a name.
#include "files/json_entry_fields.h"

#include "files/json_value.h"
#include "files/record_fields.h"
#include "model/enum_tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

namespace {

// Turns an entry into JSON text and JSON values back into an entry's bytes, steered by the record
// tables. Writing starts in FormatEntryObject and descends through PutValue and PutGroup. Reading
// has two ways in: ApplyEntryObject walks a parsed object, while FindEntryField with
// ApplyEntryValue or ApplyEntryList takes one key at a time. Both ways end in ApplyScalar and
// ReadList, so they accept the same values. Offsets are relative to the block of the enclosing
// group, and that group's param travels along as the last mode its mode fields may name.
const char* TypeJsonName(int type) {
    return TransmissionTypes[type].jsonName;
}
const char* ModeJsonName(int mode) {
    return VariationModes[mode].name;
}

// The names a name field takes: the types' JSON names up to Pulse, or the
// modes' names up to the field's last mode.
struct NameList {
    const char* (*name)(int); // of each value 0 .. last
    int last;
};

// A mode field with a param of 0 or more carries its own last mode; a negative param means that
// the enclosing group sets it.
NameList NamesOf(const RecordField& f, int groupLastMode) {
    if (f.kind == TypeField)
        return {TypeJsonName, Pulse};
    return {ModeJsonName, f.param < 0 ? groupLastMode : f.param};
}

// --- writing ---------------------------------------------------------------

// A cursor into the output buffer; the buffer is sized for the longest entry.
struct Text {
    // The next byte to write. The text is not terminated, so its length is this pointer less the
    // buffer's start.
    char* p;
};

void Put(Text* t, const char* s) {
    size_t n = std::strlen(s);
    std::memcpy(t->p, s, n);
    t->p += n;
}

void PutInt(Text* t, int32_t v) {
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room
    // here.
    t->p = std::to_chars(t->p, t->p + 16, v).ptr;
}

// The bits of the NaN that "NaN" stands for; any other NaN is written with
// its bits ("NaN:FFF8000000000001").
uint64_t PlainNanBits() {
    // A NaN compares unequal even to itself, so PutReal has to compare bit patterns instead of
    // values.
    double nan = std::numeric_limits<double>::quiet_NaN();
    uint64_t bits;
    std::memcpy(&bits, &nan, sizeof bits);
    return bits;
}
constexpr char NanWithBits[] = "NaN:";

// The shortest text that reads back to the same double, without an exponent
// where people expect none (as JavaScript prints numbers: a start time of
// 6e9 us reads 6000000000); a negative zero keeps its sign as a real.
void PutReal(Text* t, double v) {
    // NaN and the infinities become strings because JSON has no numbers for them. Sizes from 1e-7
    // up to but not including 1e21 are written out in full, so 1e-7 gives 0.0000001, while 1e21
    // gives 1e+21. The zero tests come before the range test, which zero would fail.
    double size = std::fabs(v);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (std::isnan(v) && bits == PlainNanBits())
        Put(t, "\"NaN\"");
    else if (std::isnan(v))
        t->p += std::snprintf(t->p, 24, "\"%s%016llX\"", NanWithBits,
                              static_cast<unsigned long long>(bits));
    else if (std::isinf(v))
        Put(t, v > 0 ? "\"Infinity\"" : "\"-Infinity\"");
    else if (v == 0 && std::signbit(v))
        Put(t, "-0.0");
    else if (v == 0 || (size >= 1e-7 && size < 1e21))
        t->p = std::to_chars(t->p, t->p + 40, v, std::chars_format::fixed).ptr;
    else
        t->p = std::to_chars(t->p, t->p + 40, v).ptr;
}

// Characters outside printable ASCII, quotes and backslashes are escaped.
void PutString(Text* t, const char* s, int size) {
    *t->p++ = '"';
    // The size bound matters when the string fills its field and has no NUL.
    for (int i = 0; i < size && s[i] != '\0'; i++) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\')
            t->p += std::snprintf(t->p, 7, "\\u%04x", c);
        else
            *t->p++ = static_cast<char>(c);
    }
    *t->p++ = '"';
}

// A value without a name is written as a plain number, which ReadName accepts, so an odd record
// survives a round trip.
void PutName(Text* t, int32_t v, NameList names) {
    if (v >= 0 && v <= names.last) {
        *t->p++ = '"';
        Put(t, names.name(v));
        *t->p++ = '"';
    } else {
        PutInt(t, v);
    }
}

// Codes up to 07777 become four octal digits, three bits at a time from the top: 640 gives "1200".
// Anything else is written as a decimal number without quotes, and ReadCode tells the two forms
// apart by that.
void PutCode(Text* t, int32_t v) {
    if (v >= 0 && v <= 07777) {
        *t->p++ = '"';
        for (int shift = 9; shift >= 0; shift -= 3)
            *t->p++ = static_cast<char>('0' + ((v >> shift) & 7));
        *t->p++ = '"';
    } else {
        PutInt(t, v);
    }
}

// The places up to the last nonzero one: exactly the bit numbers of every
// list kept in order, and any other list (or bytes) as stored.
void PutBytes(Text* t, const uint8_t* bytes, size_t size) {
    // Only trailing zeros are dropped, since ReadList fills the places not given with zeros: 3, 0,
    // 7, 0, 0 is written as [3, 0, 7].
    size_t n = size;
    while (n > 0 && bytes[n - 1] == 0)
        n--;
    *t->p++ = '[';
    for (size_t i = 0; i < n; i++) {
        if (i > 0)
            Put(t, ", ");
        PutInt(t, bytes[i]);
    }
    *t->p++ = ']';
}

// Where the bytes after a string's end begin, and how many there are.
size_t TailStart(const char* s, size_t size) {
    // With "ABC" in 8 bytes the NUL is at 3 and the tail starts at 4. A string that fills the
    // field has no NUL and no tail, so the result is size itself.
    size_t n = strnlen(s, size);
    return n < size ? n + 1 : size;
}

// Reserved bytes and the bytes after a string's end are written only when
// one of them is not zero.
bool Written(const RecordField& f, const char* block) {
    if (f.kind != ReservedField && f.kind != TailField)
        return true;
    size_t start = f.kind == TailField ? TailStart(block + f.offset, f.size) : 0;
    for (size_t i = start; i < f.size; i++)
        if (block[f.offset + i] != 0)
            return true;
    return false;
}

// The copy avoids reading an int through a char pointer, which would break the aliasing rules and
// might be misaligned.
int32_t GetInt(const char* block, size_t offset) {
    int32_t v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}

double GetReal(const char* block, size_t offset) {
    double v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}

// Declared ahead because PutValue and PutGroup call each other for groups within groups.
void PutGroup(Text* t, const RecordField* fields, const char* block, int groupLastMode);

void PutValue(Text* t, const RecordField& f, const char* block, int groupLastMode) {
    switch (f.kind) {
    case WholeField:
        PutInt(t, GetInt(block, f.offset));
        break;
    case RealField:
        PutReal(t, GetReal(block, f.offset));
        break;
    case TypeField:
    case ModeField:
        PutName(t, GetInt(block, f.offset), NamesOf(f, groupLastMode));
        break;
    case CodeField:
        PutCode(t, GetInt(block, f.offset));
        break;
    case HexField:
        PutString(t, block + f.offset, static_cast<int>(f.size));
        break;
    case BitsField:
    case ReservedField:
        PutBytes(t, reinterpret_cast<const uint8_t*>(block + f.offset), f.size);
        break;
    case TailField: {
        size_t start = TailStart(block + f.offset, f.size);
        PutBytes(t, reinterpret_cast<const uint8_t*>(block + f.offset + start), f.size - start);
        break;
    }
    case GroupField:
        // The block moves to the group's start, as the offsets in its table count from there, and
        // f.param becomes the last mode for the mode fields inside.
        PutGroup(t, f.group, block + f.offset, f.param);
        break;
    }
}

void PutKey(Text* t, const char* name) {
    *t->p++ = '"';
    Put(t, name);
    Put(t, "\": ");
}

void PutGroup(Text* t, const RecordField* fields, const char* block, int groupLastMode) {
    *t->p++ = '{';
    for (const RecordField* f = fields; f->name != nullptr; f++) {
        if (!Written(*f, block))
            continue;
        // The comma depends on the field's place in the table, not on what has been written, so a
        // group's first field must be of a kind that Written never leaves out.
        if (f != fields)
            Put(t, ", ");
        PutKey(t, f->name);
        PutValue(t, *f, block, groupLastMode);
    }
    *t->p++ = '}';
}

void PutIndent(Text* t, int indent) {
    std::memset(t->p, ' ', static_cast<size_t>(indent));
    t->p += indent;
}

// --- reading ---------------------------------------------------------------

bool Fail(std::string* error, std::string_view path, const std::string& what) {
    *error = std::string(path) + ": " + what;
    return false;
}

// Takes only what fits an int32_t: 2147483647 passes and 2147483648 is refused. Nothing is stored
// on failure.
bool ReadWhole(const JsonScalar& v, int32_t* out) {
    if (v.kind == JsonScalar::Unsigned) {
        if (v.u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return false;
        *out = static_cast<int32_t>(v.u);
        return true;
    }
    if (v.kind != JsonScalar::Integer)
        return false;
    int64_t n = v.i;
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return false;
    *out = static_cast<int32_t>(n);
    return true;
}

double BitsAsReal(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Plain numbers are tried first; after that only the spellings PutReal uses for NaN and the
// infinities are accepted, in the same case.
bool ReadReal(const JsonScalar& v, double* out) {
    if (NumberValue(v, out))
        return true;
    if (v.kind != JsonScalar::Text)
        return false;
    std::string_view s = v.s;
    uint64_t bits;
    // The form with bits is exactly 20 characters: the prefix of 4 and 16 hex digits. If parsing
    // stops early at a stray character, the top four bits stay zero, which no NaN has, so the
    // isnan test refuses that text as well as the bits of an ordinary number.
    size_t prefix = sizeof NanWithBits - 1;
    if (s == "NaN")
        *out = std::numeric_limits<double>::quiet_NaN();
    else if (s.size() == prefix + 16 && s.substr(0, prefix) == NanWithBits &&
             std::from_chars(s.data() + prefix, s.data() + s.size(), bits, 16).ec == std::errc() &&
             std::isnan(BitsAsReal(bits)))
        *out = BitsAsReal(bits);
    else if (s == "Infinity" || s == "-Infinity")
        *out = s[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    else
        return false;
    return true;
}

std::string NameChoices(NameList names) {
    std::string s = "(";
    for (int i = 0; i <= names.last; i++)
        s += std::string(i > 0 ? ", " : "") + names.name(i);
    return s + ")";
}

// A whole number is stored as it stands, even one beyond the last name, because PutName writes
// unnamed values that way. Names must match exactly, including case. The message lists every name
// the field takes.
bool ReadName(const JsonScalar& v, NameList names, const char* what, int32_t* out,
              std::string* why) {
    if (ReadWhole(v, out))
        return true;
    if (v.kind != JsonScalar::Text) {
        *why = std::string("expected a ") + what + " name " + NameChoices(names);
        return false;
    }
    std::string_view s = v.s;
    for (int i = 0; i <= names.last; i++) {
        if (s == names.name(i)) {
            *out = i;
            return true;
        }
    }
    *why = std::string("unknown ") + what + " \"" + std::string(s) + "\" " + NameChoices(names);
    return false;
}

// A number is the code's value itself, while a string is read as octal. The string "1200" runs
// through 1, 10, 80 to 640; the bare number 1200 stays 1200.
bool ReadCode(const JsonScalar& v, int32_t* out) {
    if (ReadWhole(v, out))
        return true;
    if (v.kind != JsonScalar::Text)
        return false;
    std::string_view s = v.s;
    if (s.size() != 4)
        return false;
    int32_t code = 0;
    for (char c : s) {
        if (c < '0' || c > '7')
            return false;
        code = code * 8 + (c - '0');
    }
    *out = code;
    return true;
}

bool IsHexText(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

// digits must not exceed size, or the copy would leave the field. Clearing the whole field first
// also wipes the bytes after the string's end, so a tail kept in the same bytes has to be applied
// after its string. An empty string is accepted and clears the field.
bool ReadHex(const JsonScalar& v, int digits, int size, char* out) {
    if (v.kind != JsonScalar::Text)
        return false;
    std::string_view s = v.s;
    if (s.size() > static_cast<size_t>(digits) || !IsHexText(s))
        return false;
    std::memset(out, 0, static_cast<size_t>(size));
    std::memcpy(out, s.data(), s.size());
    return true;
}

// An empty string still has its NUL, so the tail of data is at most its size less one.
static_assert(BitListSize <= ByteListLimit && sizeof(ModeS112Settings::data) - 1 <= ByteListLimit,
              "every list field fits the readers' room");

bool TakesList(const RecordField& f) {
    return f.kind == BitsField || f.kind == ReservedField || f.kind == TailField;
}

// Where the numbers of a list field begin: after the string's end for its
// tail, else at the field's start.
size_t ListStart(const RecordField& f, const char* block) {
    return f.kind == TailField ? TailStart(block + f.offset, f.size) : 0;
}

// What a list field takes.
std::string ListExpected(const RecordField& f, const char* block) {
    if (f.kind == BitsField)
        return "expected an array of at most " + std::to_string(BitListSize) + " bit numbers";
    return "expected an array of at most " + std::to_string(f.size - ListStart(f, block)) +
           " byte values";
}

// The bit numbers of a bit list, the reserved bytes, or the bytes after the
// end of the string before; the places not given are zero.
bool ReadList(const JsonScalar* v, size_t count, const RecordField& f, char* block,
              std::string* error) {
    // For a tail this depends on the string already in the block. If that string fills its field
    // there is no room left, and only an empty array is accepted.
    size_t start = ListStart(f, block);
    if (count > f.size - start)
        return Fail(error, "", ListExpected(f, block));
    // Items are collected here first, so a bad one leaves the block unchanged.
    uint8_t bytes[ByteListLimit] = {};
    for (size_t i = 0; i < count; i++) {
        int32_t n;
        if (!ReadWhole(v[i], &n) || n < 0 || n > 255)
            return Fail(error, "[" + std::to_string(i) + "]",
                        f.kind == BitsField ? "expected a bit number 0..255"
                                            : "expected a byte value 0..255");
        bytes[i] = static_cast<uint8_t>(n);
    }
    // Copies all the remaining room, not just count bytes, so that values from an earlier, longer
    // list do not linger.
    std::memcpy(block + f.offset + start, bytes, f.size - start);
    return true;
}

void SetInt(char* block, size_t offset, int32_t v) {
    std::memcpy(block + offset, &v, sizeof v);
}

// A field that takes one value; one that takes an object or array says so.
bool ApplyScalar(const JsonScalar& v, const RecordField& f, char* block, int groupLastMode,
                 std::string_view path, std::string* error) {
    // Numbers are read into these locals and stored only on success, so a refused value leaves its
    // field as it was.
    int32_t n;
    double x;
    std::string why;
    switch (f.kind) {
    case WholeField:
        if (!ReadWhole(v, &n))
            return Fail(error, path, "expected a whole number");
        SetInt(block, f.offset, n);
        return true;
    case RealField:
        if (!ReadReal(v, &x))
            return Fail(error, path, "expected a number");
        std::memcpy(block + f.offset, &x, sizeof x);
        return true;
    case TypeField:
    case ModeField:
        if (!ReadName(v, NamesOf(f, groupLastMode), f.kind == TypeField ? "type" : "mode", &n,
                      &why))
            return Fail(error, path, why);
        SetInt(block, f.offset, n);
        return true;
    case CodeField:
        if (!ReadCode(v, &n))
            return Fail(error, path, "expected four octal digits in a string");
        SetInt(block, f.offset, n);
        return true;
    case HexField:
        if (!ReadHex(v, f.param, static_cast<int>(f.size), block + f.offset))
            return Fail(error, path,
                        "expected a string of up to " + std::to_string(f.param) + " hex digits");
        return true;
    case BitsField:
    case ReservedField:
    case TailField:
        // Reached when a list field is given a single value instead of an array.
        return Fail(error, path, ListExpected(f, block));
    case GroupField:
        break;
    }
    return Fail(error, path, "expected an object");
}

// Whether the key names the field: up to a NUL it may hold, as a C string
// would.
bool KeyNames(std::string_view key, const char* name) {
    // A name shorter than the key ends the loop at its own NUL, which cannot equal the key's
    // nonzero character, so name is never read past its end.
    size_t i = 0;
    for (; i < key.size() && key[i] != '\0'; i++)
        if (key[i] != name[i])
            return false;
    return name[i] == '\0';
}

// The field the key names among fields; the one after the previous key's
// field there is tried first, as keys come in record order in every file
// the writer makes.
const RecordField* FindField(const RecordField* fields, std::string_view name,
                             const RecordField* previous = nullptr) {
    // previous must be a real field of this same table, not its end mark; only then can
    // previous[1] be read.
    if (previous != nullptr && previous[1].name != nullptr && KeyNames(name, previous[1].name))
        return previous + 1;
    for (const RecordField* f = fields; f->name != nullptr; f++)
        if (KeyNames(name, f->name))
            return f;
    return nullptr;
}

bool ApplyGroup(const JsonValue& object, const RecordField* fields, char* block, int groupLastMode,
                const std::string& prefix, std::string* error);

bool ApplyValue(const JsonValue& v, const RecordField& f, char* block, int groupLastMode,
                const std::string& path, std::string* error) {
    // Only a group given an object and a list field given an array are handled here. Every other
    // pairing goes to ApplyScalar, which stores the value or says what the field expects.
    if (f.kind == GroupField && v.kind == JsonValue::Object)
        return ApplyGroup(v, f.group, block + f.offset, f.param, path + ".", error);
    if (!TakesList(f) || v.kind != JsonValue::Array)
        return ApplyScalar(ScalarOf(v), f, block, groupLastMode, path, error);
    // The spare slot keeps an overlong array recognisable after it is cut: no list field has more
    // than ByteListLimit places, so ByteListLimit + 1 items always exceed the room in ReadList.
    JsonScalar items[ByteListLimit + 1];
    size_t count = std::min(v.items.size(), std::size(items)); // one too many is refused
    for (size_t i = 0; i < count; i++)
        items[i] = ScalarOf(v.items[i]);
    std::string within; // the place inside the list and what is wrong
    // ReadList knows no path, so within holds either "[2]: " and the fault of that item, or ": "
    // and the fault of the whole list; the path goes in front.
    if (ReadList(items, count, f, block, &within))
        return true;
    *error = path + within;
    return false;
}

bool ApplyGroup(const JsonValue& object, const RecordField* fields, char* block, int groupLastMode,
                const std::string& prefix, std::string* error) {
    // Keys are applied in the object's order and the first fault stops the walk, with the earlier
    // keys already stored. Fields without a key keep what the block held.
    for (size_t i = 0; i < object.keys.size(); i++) {
        const std::string& key = object.keys[i];
        const RecordField* f = FindField(fields, key);
        if (f == nullptr)
            return Fail(error, prefix + key, "unknown key");
        if (!ApplyValue(object.items[i], *f, block, groupLastMode, prefix + key, error))
            return false;
    }
    return true;
}

// Matches only the exact start of a field in this one table and does not look inside groups.
const char* KeyAt(const RecordField* fields, size_t offset) {
    for (const RecordField* f = fields; f->name != nullptr; f++)
        if (f->offset == offset)
            return f->name;
    return nullptr;
}

} // namespace

// Returns the length written, without a NUL at the end. Unlike PutGroup, it puts each top-level
// field on its own line and does not ask Written, so none is left out.
int FormatEntryObject(const Entry* e, int indent, char* out) {
    Text t = {out};
    const char* block = reinterpret_cast<const char*>(e);
    Put(&t, "{\n");
    for (const RecordField* f = EntryFields; f->name != nullptr; f++) {
        PutIndent(&t, indent + 2);
        PutKey(&t, f->name);
        PutValue(&t, *f, block, 0);
        // Looking ahead to the end mark is enough to place the commas, as every field of this
        // table is written.
        Put(&t, f[1].name != nullptr ? ",\n" : "\n");
    }
    PutIndent(&t, indent);
    *t.p++ = '}';
    return static_cast<int>(t.p - out);
}

// A null field marks the entry itself, the level from which FindEntryField searches EntryFields.
EntryFieldPlace EntryLevel(Entry* e) {
    return {nullptr, nullptr, reinterpret_cast<char*>(e), 0};
}

// out is read before it is set, so it must be initialised. Passing the same out for successive
// keys of one level lets the search try the following field first.
bool FindEntryField(const EntryFieldPlace& within, std::string_view key, EntryFieldPlace* out) {
    const RecordField* fields = EntryFields;
    char* block = within.block;
    int lastMode = 0;
    if (within.field != nullptr) {
        fields = within.field->group;
        block += within.field->offset;
        lastMode = within.field->param;
    }
    // The earlier field is a usable hint only if it came from the same table; in another table its
    // neighbour would be the wrong field.
    const RecordField* f = FindField(fields, key, out->fields == fields ? out->field : nullptr);
    *out = {f, fields, block, lastMode};
    return f != nullptr;
}

bool TakesKeys(const EntryFieldPlace& p) {
    return p.field == nullptr || p.field->kind == GroupField;
}

bool TakesList(const EntryFieldPlace& p) {
    return p.field != nullptr && TakesList(*p.field);
}

// The place must have a field, so the result of EntryLevel cannot be passed. The path is empty, so
// a message starts with ": " and the caller can put its own path before it.
bool ApplyEntryValue(const JsonScalar& v, const EntryFieldPlace& p, std::string* error) {
    return ApplyScalar(v, *p.field, p.block, p.groupLastMode, "", error);
}

bool ApplyEntryList(const JsonScalar* items, size_t count, const EntryFieldPlace& p,
                    std::string* error) {
    return ReadList(items, count, *p.field, p.block, error);
}

// where leads each message: with "entries[3]", an unknown key x gives "entries[3].x: unknown key".
// The entry is changed in place, so after a failure it may be partly filled.
bool ApplyEntryObject(const JsonValue& object, Entry* e, const std::string& where,
                      std::string* error) {
    if (object.kind != JsonValue::Object)
        return Fail(error, where, "expected an object");
    return ApplyGroup(object, EntryFields, reinterpret_cast<char*>(e), 0, where + ".", error);
}

const char* EntryKey(size_t offset) {
    return KeyAt(EntryFields, offset);
}

const char* VariedKey(size_t offset) {
    return KeyAt(VariedFields, offset);
}

const char* TypeKey(int type) {
    return TypeJsonName(type);
}

int TypeOfKey(std::string_view name) {
    // An exact match is needed, including case; -1 means that no type has the name.
    for (int type = NoType; type < TransmissionTypeCount; type++)
        if (name == TypeJsonName(type))
            return type;
    return -1;
}

std::string JsonNumberText(double v) {
    // PutReal gives to_chars at most 40 characters and snprintf 24, so 48 is enough for any
    // double.
    char text[48];
    Text t = {text};
    PutReal(&t, v);
    return std::string(text, t.p);
}
