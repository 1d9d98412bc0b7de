// The fields of the entry record, once, in model/entry.h's terms: each
// field's name, kind, offset (offsetof) and size (sizeof), in record order.
// This one table drives the binary image (every byte of a record is one
// field's) and the JSON form (each field by its name and kind).
#pragma once

#include "model/entry.h"

#include <array>
#include <cstddef>

enum FieldKind {
    WholeField,    // int32 as a number
    RealField,     // double; NaN and the infinities as strings
    TypeField,     // int32 TransmissionType by name
    ModeField,     // int32 VariationMode by name, up to the field's last mode
    CodeField,     // int32 12-bit ATCRBS code or mask as four octal digits
    HexField,      // NUL-terminated hex digit string
    BitsField,     // eight bit numbers, trailing empty places left out
    ReservedField, // bytes the program does not use, kept as they are
    TailField,     // the bytes after the end of the hex string just before it
    GroupField,    // a block with fields of its own
};

struct RecordField {
    const char* name; // in the JSON form
    FieldKind kind;
    size_t offset; // bytes from the start of the enclosing block
    size_t size;   // bytes
    int param;     // HexField: digits; ModeField and GroupField: last mode (-1: the group's)
    const RecordField* group; // GroupField: its fields, ended by a null name
};

#define KORVANE_FIELD(block, member) offsetof(block, member), sizeof(block::member)

inline constexpr RecordField VariedFields[] = {
    {"value", RealField, KORVANE_FIELD(VariedValue, value), 0, nullptr},
    {"min", RealField, KORVANE_FIELD(VariedValue, min), 0, nullptr},
    {"max", RealField, KORVANE_FIELD(VariedValue, max), 0, nullptr},
    {"step", RealField, KORVANE_FIELD(VariedValue, step), 0, nullptr},
    {"mode", ModeField, KORVANE_FIELD(VariedValue, mode), -1, nullptr},
    {"reserved", ReservedField, KORVANE_FIELD(VariedValue, reserved), 0, nullptr},
    {nullptr, WholeField, 0, 0, 0, nullptr}};

inline constexpr RecordField ModeS112Fields[] = {
    {"data", HexField, KORVANE_FIELD(ModeS112Settings, data), ModeS112Digits, nullptr},
    {"dataTail", TailField, KORVANE_FIELD(ModeS112Settings, data), 0, nullptr},
    {"mask", HexField, KORVANE_FIELD(ModeS112Settings, mask), ModeS112Digits, nullptr},
    {"maskTail", TailField, KORVANE_FIELD(ModeS112Settings, mask), 0, nullptr},
    {"droppedBits", BitsField, KORVANE_FIELD(ModeS112Settings, droppedBits), 0, nullptr},
    {"invertedBits", BitsField, KORVANE_FIELD(ModeS112Settings, invertedBits), 0, nullptr},
    {"preamble", WholeField, KORVANE_FIELD(ModeS112Settings, preamble), 0, nullptr},
    {"dataMode", ModeField, KORVANE_FIELD(ModeS112Settings, dataMode), Decrement, nullptr},
    {"randomPreamble", WholeField, KORVANE_FIELD(ModeS112Settings, randomPreamble), 0, nullptr},
    {"calcChecksum", WholeField, KORVANE_FIELD(ModeS112Settings, calcChecksum), 0, nullptr},
    {nullptr, WholeField, 0, 0, 0, nullptr}};

inline constexpr RecordField ModeS56Fields[] = {
    {"data", HexField, KORVANE_FIELD(ModeS56Settings, data), ModeS56Digits, nullptr},
    {"dataTail", TailField, KORVANE_FIELD(ModeS56Settings, data), 0, nullptr},
    {"mask", HexField, KORVANE_FIELD(ModeS56Settings, mask), ModeS56Digits, nullptr},
    {"maskTail", TailField, KORVANE_FIELD(ModeS56Settings, mask), 0, nullptr},
    {"invertedBits", BitsField, KORVANE_FIELD(ModeS56Settings, invertedBits), 0, nullptr},
    {"preamble", WholeField, KORVANE_FIELD(ModeS56Settings, preamble), 0, nullptr},
    {"dataMode", ModeField, KORVANE_FIELD(ModeS56Settings, dataMode), Decrement, nullptr},
    {"randomPreamble", WholeField, KORVANE_FIELD(ModeS56Settings, randomPreamble), 0, nullptr},
    {"calcChecksum", WholeField, KORVANE_FIELD(ModeS56Settings, calcChecksum), 0, nullptr},
    {nullptr, WholeField, 0, 0, 0, nullptr}};

inline constexpr RecordField EntryFields[] = {
    {"type", TypeField, KORVANE_FIELD(Entry, type), 0, nullptr},
    {"batchCount", WholeField, KORVANE_FIELD(Entry, batchCount), 0, nullptr},
    {"startTime", RealField, KORVANE_FIELD(Entry, startTime), 0, nullptr},
    {"spacing", GroupField, KORVANE_FIELD(Entry, spacing), Delay, VariedFields},
    {"amplitude", GroupField, KORVANE_FIELD(Entry, amplitude), Decrement, VariedFields},
    {"width", GroupField, KORVANE_FIELD(Entry, width), Decrement, VariedFields},
    {"atcrbsCode", CodeField, KORVANE_FIELD(Entry, atcrbsCode), 0, nullptr},
    {"atcrbsMask", CodeField, KORVANE_FIELD(Entry, atcrbsMask), 0, nullptr},
    {"atcrbsMode", ModeField, KORVANE_FIELD(Entry, atcrbsMode), Decrement, nullptr},
    {"modeS112", GroupField, KORVANE_FIELD(Entry, modeS112), 0, ModeS112Fields},
    {"modeS56", GroupField, KORVANE_FIELD(Entry, modeS56), 0, ModeS56Fields},
    {nullptr, WholeField, 0, 0, 0, nullptr}};

#undef KORVANE_FIELD

// --- the record as a flat list of its fields -------------------------------------

// A field of the record's bytes (not a group, nor the JSON form's second
// view of a string's bytes), at its offset from the start of the record.
struct RecordLeaf {
    FieldKind kind;
    size_t offset; // bytes from the start of the record
    size_t size;   // bytes
};

constexpr size_t LeafCount(const RecordField* fields) {
    size_t n = 0;
    for (const RecordField* f = fields; f->name != nullptr; f++)
        n += f->kind == GroupField ? LeafCount(f->group) : f->kind == TailField ? 0 : 1;
    return n;
}

template <size_t N>
constexpr void PutLeaves(const RecordField* fields, size_t base, std::array<RecordLeaf, N>* out,
                         size_t* n) {
    for (const RecordField* f = fields; f->name != nullptr; f++) {
        if (f->kind == GroupField)
            PutLeaves(f->group, base + f->offset, out, n);
        else if (f->kind != TailField)
            (*out)[(*n)++] = {f->kind, base + f->offset, f->size};
    }
}

template <size_t N> constexpr std::array<RecordLeaf, N> LeavesOf(const RecordField* fields) {
    std::array<RecordLeaf, N> leaves{};
    size_t n = 0;
    PutLeaves(fields, 0, &leaves, &n);
    return leaves;
}

inline constexpr auto RecordLeaves = LeavesOf<LeafCount(EntryFields)>(EntryFields);

// Every byte of the record belongs to exactly one field, in order.
constexpr bool LeavesCoverTheRecord() {
    size_t next = 0;
    for (const RecordLeaf& leaf : RecordLeaves) {
        if (leaf.offset != next)
            return false;
        next += leaf.size;
    }
    return next == EntrySize;
}
static_assert(LeavesCoverTheRecord(), "the field table covers every byte of the record");
