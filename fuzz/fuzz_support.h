// Shared by the fuzz targets: the front-end functions the engine calls, a
// stream over the input bytes, and the invariants of the model that every
// target checks after each input (a violation aborts the run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Aborts with the reason when the condition does not hold.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFailure(__FILE__, __LINE__, #condition);                                           \
    } while (0)

[[noreturn]] void FuzzFailure(const char* file, int line, const char* what);

// Messages shown by the engine since the last ResetModel.
extern int FuzzMessagesShown;

// The model as after start-up with a fixed seed, once per process; later
// calls check the store (CheckStore) and empty the table and the message count.
void ResetModel();

// A read-only stream over the bytes (never null; empty input gives an empty stream).
FILE* OpenBytes(const uint8_t* data, size_t size, const char* mode);

// What write puts on a stream, in memory; the caller frees it. A failing
// write is a failure of the run.
char* WrittenBytes(bool (*write)(FILE* stream), size_t* length);

// Entries once read are stable: the table written with write reads back with
// readBytes, in place of a fresh table and without a message, to a table of
// the same count that writes the same bytes again.
void CheckStableRewrite(bool (*write)(FILE* stream),
                        void (*readBytes)(const uint8_t* data, size_t size, double offset));

// True when text holds exactly n upper-case hex digits and then a NUL.
bool IsHexString(const char* text, int n);

// True when x lies within lower .. upper and on the grid of q.
bool OnGrid(double x, double q, double lower, double upper);

// Empties the table and fills its first count slots with pulses at time 0,
// so that a read can run into the table limit.
void PrefillTable(int count);

// The time offset of an appending Open: one spacing after the last entry.
double AppendOffset();

// Runs the analysis as Open does after a read and checks the table before
// and after it, including the start-time order it leaves.
void AnalyseAndCheck();

// EntryCount within 0 .. MaxEntries and every live entry well formed as the
// file readers leave it.
void CheckTable();

// The table a permutation of the store: every record in exactly one of the
// MaxEntries slots. ResetModel runs it on the table it is about to empty.
void CheckStore();

// One input through a reader as the Open command uses it: replace, append,
// now and then append into a nearly full table, then a fresh replace whose
// table checkRewrite saves and reads back (both left out when the first
// replace read a table whose records passed them before); the store is
// checked last.
void RunReaderRound(const uint8_t* data, size_t size,
                    void (*readBytes)(const uint8_t* data, size_t size, double offset),
                    void (*checkRewrite)());
