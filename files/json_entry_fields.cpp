// The JSON form of an entry. One table of the record's fields drives both
// directions, so the writer and the reader cannot disagree on a name.
#include "files/json_entry_fields.h"

#include "files/json_value.h"
#include "model/enum_tables.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

enum FieldKind {
    WholeField, // int32 as a number
    RealField,  // double; NaN and the infinities as strings
    TypeField,  // TransmissionType by name
    ModeField,  // VariationMode by name, up to the field's last mode
    CodeField,  // 12-bit ATCRBS code or mask as four octal digits
    HexField,   // NUL-terminated hex digit string
    BitsField,  // eight bit numbers, trailing empty places left out
    GroupField, // a block with fields of its own
};

} // namespace

struct JsonField {
    const char* name;
    FieldKind kind;
    size_t offset;          // bytes from the start of the enclosing block
    int param;              // HexField: digits; ModeField: last mode (-1: the group's)
    int size;               // HexField: bytes of the buffer
    const JsonField* group; // GroupField: its fields, ended by a null name
};

namespace {

const JsonField VariedFields[] = {{"value", RealField, offsetof(VariedValue, value), 0, 0, nullptr},
                                  {"min", RealField, offsetof(VariedValue, min), 0, 0, nullptr},
                                  {"max", RealField, offsetof(VariedValue, max), 0, 0, nullptr},
                                  {"step", RealField, offsetof(VariedValue, step), 0, 0, nullptr},
                                  {"mode", ModeField, offsetof(VariedValue, mode), -1, 0, nullptr},
                                  {nullptr, WholeField, 0, 0, 0, nullptr}};

const JsonField ModeS112Fields[] = {
    {"data", HexField, offsetof(ModeS112Settings, data), ModeS112Digits, 32, nullptr},
    {"mask", HexField, offsetof(ModeS112Settings, mask), ModeS112Digits, 32, nullptr},
    {"droppedBits", BitsField, offsetof(ModeS112Settings, droppedBits), 0, 0, nullptr},
    {"invertedBits", BitsField, offsetof(ModeS112Settings, invertedBits), 0, 0, nullptr},
    {"preamble", WholeField, offsetof(ModeS112Settings, preamble), 0, 0, nullptr},
    {"dataMode", ModeField, offsetof(ModeS112Settings, dataMode), Decrement, 0, nullptr},
    {"randomPreamble", WholeField, offsetof(ModeS112Settings, randomPreamble), 0, 0, nullptr},
    {"calcChecksum", WholeField, offsetof(ModeS112Settings, calcChecksum), 0, 0, nullptr},
    {nullptr, WholeField, 0, 0, 0, nullptr}};

const JsonField ModeS56Fields[] = {
    {"data", HexField, offsetof(ModeS56Settings, data), ModeS56Digits, 18, nullptr},
    {"mask", HexField, offsetof(ModeS56Settings, mask), ModeS56Digits, 18, nullptr},
    {"invertedBits", BitsField, offsetof(ModeS56Settings, invertedBits), 0, 0, nullptr},
    {"preamble", WholeField, offsetof(ModeS56Settings, preamble), 0, 0, nullptr},
    {"dataMode", ModeField, offsetof(ModeS56Settings, dataMode), Decrement, 0, nullptr},
    {"randomPreamble", WholeField, offsetof(ModeS56Settings, randomPreamble), 0, 0, nullptr},
    {"calcChecksum", WholeField, offsetof(ModeS56Settings, calcChecksum), 0, 0, nullptr},
    {nullptr, WholeField, 0, 0, 0, nullptr}};

// For a group, param is the last mode of the mode field inside it.
const JsonField EntryFields[] = {
    {"type", TypeField, offsetof(Entry, type), 0, 0, nullptr},
    {"batchCount", WholeField, offsetof(Entry, batchCount), 0, 0, nullptr},
    {"startTime", RealField, offsetof(Entry, startTime), 0, 0, nullptr},
    {"spacing", GroupField, offsetof(Entry, spacing), Delay, 0, VariedFields},
    {"amplitude", GroupField, offsetof(Entry, amplitude), Decrement, 0, VariedFields},
    {"width", GroupField, offsetof(Entry, width), Decrement, 0, VariedFields},
    {"atcrbsCode", CodeField, offsetof(Entry, atcrbsCode), 0, 0, nullptr},
    {"atcrbsMask", CodeField, offsetof(Entry, atcrbsMask), 0, 0, nullptr},
    {"atcrbsMode", ModeField, offsetof(Entry, atcrbsMode), Decrement, 0, nullptr},
    {"modeS112", GroupField, offsetof(Entry, modeS112), 0, 0, ModeS112Fields},
    {"modeS56", GroupField, offsetof(Entry, modeS56), 0, 0, ModeS56Fields},
    {nullptr, WholeField, 0, 0, 0, nullptr}};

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

NameList NamesOf(const JsonField& f, int groupLastMode) {
    if (f.kind == TypeField)
        return {TypeJsonName, Pulse};
    return {ModeJsonName, f.param < 0 ? groupLastMode : f.param};
}

// --- writing ---------------------------------------------------------------

// A cursor into the output buffer; the buffer is sized for the longest entry.
struct Text {
    char* p;
};

void Put(Text* t, const char* s) {
    size_t n = std::strlen(s);
    std::memcpy(t->p, s, n);
    t->p += n;
}

void PutInt(Text* t, int32_t v) {
    t->p = std::to_chars(t->p, t->p + 16, v).ptr;
}

// The shortest text that reads back to the same double, without an exponent
// where people expect none (as JavaScript prints numbers: a start time of
// 6e9 us reads 6000000000); a negative zero keeps its sign as a real.
void PutReal(Text* t, double v) {
    double size = std::fabs(v);
    if (std::isnan(v))
        Put(t, "\"NaN\"");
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
    for (int i = 0; i < size && s[i] != '\0'; i++) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\')
            t->p += std::snprintf(t->p, 7, "\\u%04x", c);
        else
            *t->p++ = static_cast<char>(c);
    }
    *t->p++ = '"';
}

void PutName(Text* t, int32_t v, NameList names) {
    if (v >= 0 && v <= names.last) {
        *t->p++ = '"';
        Put(t, names.name(v));
        *t->p++ = '"';
    } else {
        PutInt(t, v);
    }
}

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
// list kept in order, and any other list as stored.
void PutBits(Text* t, const uint8_t* bits) {
    int n = BitListSize;
    while (n > 0 && bits[n - 1] == 0)
        n--;
    *t->p++ = '[';
    for (int i = 0; i < n; i++) {
        if (i > 0)
            Put(t, ", ");
        PutInt(t, bits[i]);
    }
    *t->p++ = ']';
}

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

void PutGroup(Text* t, const JsonField* fields, const char* block, int groupLastMode);

void PutValue(Text* t, const JsonField& f, const char* block, int groupLastMode) {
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
        PutString(t, block + f.offset, f.size);
        break;
    case BitsField:
        PutBits(t, reinterpret_cast<const uint8_t*>(block + f.offset));
        break;
    case GroupField:
        PutGroup(t, f.group, block + f.offset, f.param);
        break;
    }
}

void PutKey(Text* t, const char* name) {
    *t->p++ = '"';
    Put(t, name);
    Put(t, "\": ");
}

void PutGroup(Text* t, const JsonField* fields, const char* block, int groupLastMode) {
    *t->p++ = '{';
    for (const JsonField* f = fields; f->name != nullptr; f++) {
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

bool ReadReal(const JsonScalar& v, double* out) {
    if (v.kind == JsonScalar::Unsigned || v.kind == JsonScalar::Integer ||
        v.kind == JsonScalar::Real) {
        *out = v.kind == JsonScalar::Unsigned  ? static_cast<double>(v.u)
               : v.kind == JsonScalar::Integer ? static_cast<double>(v.i)
                                               : v.x;
        return true;
    }
    if (v.kind != JsonScalar::Text)
        return false;
    std::string_view s = v.s;
    if (s == "NaN")
        *out = std::numeric_limits<double>::quiet_NaN();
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

const char BitListExpected[] = "expected an array of at most 8 bit numbers";

bool ReadBitList(const JsonScalar* v, size_t count, uint8_t* out, std::string* error) {
    if (count > BitListSize)
        return Fail(error, "", BitListExpected);
    uint8_t bits[BitListSize] = {};
    for (size_t i = 0; i < count; i++) {
        int32_t n;
        if (!ReadWhole(v[i], &n) || n < 0 || n > 255)
            return Fail(error, "[" + std::to_string(i) + "]", "expected a bit number 0..255");
        bits[i] = static_cast<uint8_t>(n);
    }
    std::memcpy(out, bits, BitListSize);
    return true;
}

void SetInt(char* block, size_t offset, int32_t v) {
    std::memcpy(block + offset, &v, sizeof v);
}

// A field that takes one value; one that takes an object or array says so.
bool ApplyScalar(const JsonScalar& v, const JsonField& f, char* block, int groupLastMode,
                 std::string_view path, std::string* error) {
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
        if (!ReadHex(v, f.param, f.size, block + f.offset))
            return Fail(error, path,
                        "expected a string of up to " + std::to_string(f.param) + " hex digits");
        return true;
    case BitsField:
        return Fail(error, path, BitListExpected);
    case GroupField:
        break;
    }
    return Fail(error, path, "expected an object");
}

// Whether the key names the field: up to a NUL it may hold, as a C string
// would.
bool KeyNames(std::string_view key, const char* name) {
    size_t i = 0;
    for (; i < key.size() && key[i] != '\0'; i++)
        if (key[i] != name[i])
            return false;
    return name[i] == '\0';
}

// The field the key names among fields; the one after the previous key's
// field there is tried first, as keys come in record order in every file
// the writer makes.
const JsonField* FindField(const JsonField* fields, std::string_view name,
                           const JsonField* previous = nullptr) {
    if (previous != nullptr && previous[1].name != nullptr && KeyNames(name, previous[1].name))
        return previous + 1;
    for (const JsonField* f = fields; f->name != nullptr; f++)
        if (KeyNames(name, f->name))
            return f;
    return nullptr;
}

bool ApplyGroup(const JsonValue& object, const JsonField* fields, char* block, int groupLastMode,
                const std::string& prefix, std::string* error);

bool ApplyValue(const JsonValue& v, const JsonField& f, char* block, int groupLastMode,
                const std::string& path, std::string* error) {
    if (f.kind == GroupField && v.kind == JsonValue::Object)
        return ApplyGroup(v, f.group, block + f.offset, f.param, path + ".", error);
    if (f.kind != BitsField || v.kind != JsonValue::Array)
        return ApplyScalar(ScalarOf(v), f, block, groupLastMode, path, error);
    if (v.items.size() > BitListSize)
        return Fail(error, path, BitListExpected);
    JsonScalar items[BitListSize];
    for (size_t i = 0; i < v.items.size(); i++)
        items[i] = ScalarOf(v.items[i]);
    std::string within; // the place inside the list and what is wrong
    if (ReadBitList(items, v.items.size(), reinterpret_cast<uint8_t*>(block + f.offset), &within))
        return true;
    *error = path + within;
    return false;
}

bool ApplyGroup(const JsonValue& object, const JsonField* fields, char* block, int groupLastMode,
                const std::string& prefix, std::string* error) {
    for (size_t i = 0; i < object.keys.size(); i++) {
        const std::string& key = object.keys[i];
        const JsonField* f = FindField(fields, key);
        if (f == nullptr)
            return Fail(error, prefix + key, "unknown key");
        if (!ApplyValue(object.items[i], *f, block, groupLastMode, prefix + key, error))
            return false;
    }
    return true;
}

const char* KeyAt(const JsonField* fields, size_t offset) {
    for (const JsonField* f = fields; f->name != nullptr; f++)
        if (f->offset == offset)
            return f->name;
    return nullptr;
}

} // namespace

int FormatEntryObject(const Entry* e, int indent, char* out) {
    Text t = {out};
    const char* block = reinterpret_cast<const char*>(e);
    Put(&t, "{\n");
    for (const JsonField* f = EntryFields; f->name != nullptr; f++) {
        PutIndent(&t, indent + 2);
        PutKey(&t, f->name);
        PutValue(&t, *f, block, 0);
        Put(&t, f[1].name != nullptr ? ",\n" : "\n");
    }
    PutIndent(&t, indent);
    *t.p++ = '}';
    return static_cast<int>(t.p - out);
}

EntryFieldPlace EntryLevel(Entry* e) {
    return {nullptr, nullptr, reinterpret_cast<char*>(e), 0};
}

bool FindEntryField(const EntryFieldPlace& within, std::string_view key, EntryFieldPlace* out) {
    const JsonField* fields = EntryFields;
    char* block = within.block;
    int lastMode = 0;
    if (within.field != nullptr) {
        fields = within.field->group;
        block += within.field->offset;
        lastMode = within.field->param;
    }
    const JsonField* f = FindField(fields, key, out->fields == fields ? out->field : nullptr);
    *out = {f, fields, block, lastMode};
    return f != nullptr;
}

bool TakesKeys(const EntryFieldPlace& p) {
    return p.field == nullptr || p.field->kind == GroupField;
}

bool TakesBitList(const EntryFieldPlace& p) {
    return p.field != nullptr && p.field->kind == BitsField;
}

bool ApplyEntryValue(const JsonScalar& v, const EntryFieldPlace& p, std::string* error) {
    return ApplyScalar(v, *p.field, p.block, p.groupLastMode, "", error);
}

bool ApplyEntryBits(const JsonScalar* items, size_t count, const EntryFieldPlace& p,
                    std::string* error) {
    return ReadBitList(items, count, reinterpret_cast<uint8_t*>(p.block + p.field->offset), error);
}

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
    for (int type = NoType; type < TransmissionTypeCount; type++)
        if (name == TypeJsonName(type))
            return type;
    return -1;
}

std::string JsonNumberText(double v) {
    char text[48];
    Text t = {text};
    PutReal(&t, v);
    return std::string(text, t.p);
}
