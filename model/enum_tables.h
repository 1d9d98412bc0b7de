// The transmission types and the variation modes, one table each: every
// name, label, code and figure of a type or a mode stands here once, and
// every user (the list, the description, the JSON file, the playback file,
// the timeline picture, the air time) indexes these tables.
#pragma once

#include "model/entry.h"

#include <cstdint>

// A Mode S reply: 8 us of preamble, then one 1 us period per bit.
constexpr double ModeSPreambleTime = 8.0;                                             // us
constexpr double ModeSBitPeriod = 1.0;                                                // us
constexpr double ModeS56AirTime = ModeSPreambleTime + ModeS56Bits * ModeSBitPeriod;   // us
constexpr double ModeS112AirTime = ModeSPreambleTime + ModeS112Bits * ModeSBitPeriod; // us
// An ATCRBS reply counts as 22 us on the air; its envelope (render/
// signal_model.h) ends at 20.75 us and is held to fit.
constexpr double AtcrbsAirTime = 22.0; // us

// The type bits of a playback channel word (bits 13..15).
constexpr int32_t PlaybackTypeBits = 0xE000;

struct TransmissionTypeFacts {
    const char* name;       // the timeline picture's legend ("Mode S112"); empty for NoType
    const char* jsonName;   // the JSON entry file's "type" value
    const char* listLabel;  // the list's type column and the description ("Mode S112:")
    const char* plotClass;  // the class of its bars in the timeline picture
    const char* plotColour; // the colour of its bars; the busy tail is lighter
    int32_t playbackCode;   // its type bits in a playback channel word
    double airTime;         // us on the air; 0 for NoType and for Pulse, whose width says
};

// Indexed by TransmissionType.
inline constexpr TransmissionTypeFacts TransmissionTypes[] = {
    {"", "NoType", "", "none", "#7f7f7f", 0x0000, 0.0},
    {"Mode S56", "ModeS56", "Mode S56:", "s56", "#2ca02c", 0x2000, ModeS56AirTime},
    {"ATCRBS", "Atcrbs", "ATCRBS:", "ac", "#ff7f0e", 0x4000, AtcrbsAirTime},
    {"Mode S112", "ModeS112", "Mode S112:", "s112", "#1f77b4", 0x6000, ModeS112AirTime},
    {"Pulse", "Pulse", "Pulse:", "pu", "#9467bd", 0x8000, 0.0},
};
constexpr int TransmissionTypeCount = Pulse + 1;
static_assert(sizeof TransmissionTypes / sizeof TransmissionTypes[0] == TransmissionTypeCount,
              "one row per transmission type");
static_assert(ModeS56AirTime == 64.0 && ModeS112AirTime == 120.0, "the Mode S air times");

// True for ModeS56 .. Pulse: an entry that goes on the air.
constexpr bool IsTransmission(int32_t type) {
    return type > NoType && type < TransmissionTypeCount;
}

// True for ModeS56 and ModeS112.
constexpr bool IsModeS(int32_t type) {
    return type == ModeS56 || type == ModeS112;
}

// The facts of a type; NoType's for a value outside the enumeration (a
// record from a foreign file).
constexpr const TransmissionTypeFacts& TypeFacts(int32_t type) {
    return TransmissionTypes[IsTransmission(type) ? type : NoType];
}

// The type whose playbackCode is code (the type bits of a channel word);
// -1 for the codes no type has.
int TypeOfPlaybackCode(int32_t code);

struct VariationModeFacts {
    const char* name;    // the JSON file's name and the dialogs' mode button ("Fixed Level")
    const char* shownAs; // the description's name: Delay shows as Fixed
};

// Indexed by VariationMode.
inline constexpr VariationModeFacts VariationModes[] = {
    {"Fixed", "Fixed"},         {"Random", "Random"}, {"Increment", "Increment"},
    {"Decrement", "Decrement"}, {"Delay", "Fixed"},
};
constexpr int VariationModeCount = Delay + 1;
static_assert(sizeof VariationModes / sizeof VariationModes[0] == VariationModeCount,
              "one row per variation mode");

// The facts of a mode; Fixed's for a value outside the enumeration.
constexpr const VariationModeFacts& ModeFacts(int32_t mode) {
    return VariationModes[mode >= Fixed && mode < VariationModeCount ? mode : Fixed];
}
