// What the configuration dialogs hold each section of an entry to when they
// show it and store it on OK, without any window: the bit-number lists, the
// preamble, the code modes and masks, and the ranges of the varied values.
// The dialogs apply these rules field by field; the scripted front end
// applies the whole of a section's rules where a dialog's OK would.
#pragma once

#include "model/entry.h"
#include "model/variation.h"

#include <cstdint>

// A bit number above the message's highest bit names no bit: it becomes 0,
// an empty place.
constexpr uint8_t BitNumberOrEmpty(int number, int highest) {
    return static_cast<uint8_t>(number > highest ? 0 : number);
}

// BitNumberOrEmpty for every place of the list.
void DropBitsAbove(uint8_t list[BitListSize], int highest);

// Drops numbers above highest, then sorts the list ascending with empty
// places (0) last and repeats removed.
void NormalizeBitList(uint8_t list[BitListSize], int highest);

// A preamble outside 0..15 becomes 15.
int32_t ClampPreamble(int32_t preamble);

// A code mode outside Fixed..Decrement becomes Fixed.
void HoldCodeMode(int32_t* mode);

// The 12 bits of an ATCRBS code or mask.
int32_t ReduceCode(int32_t code);

// The rules of one range dialog's quantity.
struct RangeRule {
    int lastMode;                    // Decrement, or Delay for the spacing
    double (*normalize)(double);     // of value, min and max
    double (*normalizeStep)(double); // of step
};

// The amplitude in dBm, its step in dB; the width in us; the spacing in us,
// whose step is the maximum delay in Delay mode.
inline constexpr RangeRule AmplitudeRange = {Decrement, NormalizeLevel, NormalizeLevelStep};
inline constexpr RangeRule WidthRange = {Decrement, NormalizeWidth, NormalizeWidth};
inline constexpr RangeRule TimingRange = {Delay, NormalizeTime, NormalizeTime};

// A mode outside Fixed..lastMode becomes Fixed.
void HoldRangeMode(VariedValue* v, const RangeRule* rule);

// Normalises what the mode shows: Fixed the value, Random the range, the
// stepping modes value and step. A random range whose maximum lies below its
// minimum is repaired in favour of the value entered last: minimumWins pulls
// the maximum up to the minimum, otherwise the minimum comes down.
void NormalizeRange(VariedValue* v, const RangeRule* rule, bool minimumWins);

// Delay mode: a maximum delay not below the spacing becomes 0.025 us below
// it (0 for a spacing of 0). True when it was cut.
bool HoldMaximumDelay(VariedValue* v);

// The block as a range dialog stores it on OK.
void StoreRange(VariedValue* v, const RangeRule* rule, bool minimumWins);

// The blocks as the Mode S dialogs store them on OK: code mode held, data
// and mask canonical hex strings, bit lists in order, a shown preamble clamped.
void StoreModeS112(ModeS112Settings* s);
void StoreModeS56(ModeS56Settings* s);

// The ATCRBS settings as their dialog stores them on OK.
void StoreAtcrbs(Entry* e);
