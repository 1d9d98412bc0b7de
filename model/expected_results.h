// The expected result of a scenario: for each entry in air order, its place
// in the channel schedule that Save writes, what it transmits, what a
// receiver reads from it, the entries whose air time overlaps its own, and a
// verdict. Each run fills one ExpectedResults; nothing else is kept.
#pragma once

#include "model/entry.h"
#include "model/mode_s.h"
#include "model/mode_s_reading.h"
#include "model/schedule.h"

#include <cstdint>

enum ExpectedVerdict {
    NotReply,   // a pulse: an entry but not a reply
    Clear,      // a reply on the air alone, received as sent
    Overlapped, // a reply whose air time another entry's overlaps
    Corrupt,    // a Mode S reply with wrong parity, dropped bits or a broken preamble
};
constexpr int ExpectedVerdictCount = 4;

// The verdict's name in the table: "clear", "overlapped", "corrupt"; "" for NotReply.
const char* ExpectedVerdictName(int verdict);

// The overlapping entries a row names; a row counts all of them.
constexpr int MaxNamedOverlaps = 12;

struct ExpectedRow {
    int entry;      // record number as the list numbers it, from 1
    int line;       // schedule line, from 0
    int channel;    // channel of the line, from 0
    int64_t begin;  // air start in 0.025 us steps of the playback file's time base
    int64_t finish; // air end in 0.025 us steps: begin plus the air time
    double start;   // us, begin as a time
    double end;     // us, finish as a time; an entry starting here does not overlap
    int type;       // TransmissionType
    double level;   // dBm

    // What is transmitted.
    char sent[ModeS112Digits + 1]; // Mode S: the digits of the bits sent, upper case; else ""
    uint8_t dropped[BitListSize];  // Mode S 112: the dropped bit numbers (1..112) in list order
    int droppedCount;              // entries of dropped in use
    int preamble;                  // Mode S preamble nibble as sent; 15 = all four pulses
    int code;                      // ATCRBS: the 12-bit code (four octal digits)
    double width;                  // pulse: its width in us

    ModeSReading reading; // Mode S: what a receiver reads from sent
    // DF17 airborne position with right parity, decoded globally with the
    // most recent position of the other format of the same address when that
    // lies less than GlobalDecodeWindow before it and in the same number of
    // longitude zones.
    bool positionDecoded;
    double latitude;  // degrees, -90 .. 90
    double longitude; // degrees, -180 .. 180

    // Overlap.
    int overlapCount;               // entries whose air time overlaps this one's
    int overlaps[MaxNamedOverlaps]; // the first of them in air order, by entry number
    double overlapMargin;           // dB: the strongest of them minus this one's level
    int verdict;                    // ExpectedVerdict
};

constexpr double GlobalDecodeWindow = 10e6; // us

struct ExpectedResults {
    int count;                          // rows, one per live entry
    int verdicts[ExpectedVerdictCount]; // rows of each verdict
    ScheduleBreak fault;                // why the schedule broke, NoBreak when it holds
    int faultRecord;                    // record number it broke at
    ExpectedRow rows[MaxEntries];
};

// Analyses the live table (in start-time order) as scheduled for the chassis
// count (1..6). Air times count from the table's own time 0 when tableTimes
// is true (a playback file as read), else from the first entry's start (as
// the file that Save writes begins). False when the schedule breaks (fault
// says why, no rows) or the chassis count is out of range.
bool AnalyseExpected(ExpectedResults* r, int chassis, bool tableTimes);
