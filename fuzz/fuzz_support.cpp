// Front-end functions and model invariants for the fuzz targets.
#include "fuzz/fuzz_support.h"

#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/list_text.h"
#include "model/random_source.h"
#include "model/start_order.h"
#include "model/timeline.h"
#include "model/variation.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

int FuzzMessagesShown;

void ShowMessage(Window*) {
    FUZZ_CHECK(std::memchr(Korvane.MessageText, '\0', MessageTextSize) != nullptr);
    FuzzMessagesShown++;
}

void ShowWarning(const char*) {}

int ScrollToRecord(int index) {
    FUZZ_CHECK(index >= 0 && index < Korvane.EntryCount);
    return 0;
}

void ListCleared() {}

void FuzzFailure(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: invariant violated: %s\n", file, line, what);
    std::abort();
}

// Slots that reads may have changed since the last reset: the highest
// EntryCount that CheckTable saw.
static int TouchedSlots = MaxEntries;

// Records a reader may write past the count before it takes them (the
// channels of one playback line, read in place).
constexpr int ReadAhead = 8;

// Records 0 .. PrefillDirty-1 may differ from the pulse PrefillTable writes
// (besides their type); those from PrefillDirty to PrefillCount-1 hold it still.
static int PrefillDirty = MaxEntries;
static int PrefillCount = 0;
// Set by PrefillTable: the round since then read only behind the pulses.
static bool FromPrefill = false;

// What ClearEntries does to the table, for the slots a round can have
// touched: a read fills slots from the count on and a sort only permutes the
// filled ones, so the slots beyond still hold their own records, free.
static void RestoreTouchedSlots() {
    int n = TouchedSlots + ReadAhead < MaxEntries ? TouchedSlots + ReadAhead : MaxEntries;
    for (int i = 0; i < n; i++) {
        Korvane.EntryTable[i] = &Korvane.EntryStore[i];
        Korvane.EntryStore[i].type = NoType;
    }
    if (!FromPrefill && n > PrefillDirty)
        PrefillDirty = n;
    FromPrefill = false;
    Korvane.EntryCount = 0;
    TouchedSlots = 0;
}

void ResetModel() {
    static bool started = false;
    if (!started) {
        InitialiseModel();
        started = true;
    }
    CheckStore();
    SeedRandom(1);
    Korvane.SelectedRecord = 0;
    Korvane.EditTarget = &Korvane.EntryTemplate;
    RestoreTouchedSlots();
    FuzzMessagesShown = 0;
}

FILE* OpenBytes(const uint8_t* data, size_t size, const char* mode) {
    // fmemopen refuses a zero-sized buffer; an empty file reads the same.
    static const uint8_t none[1] = {0};
    FILE* f = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, mode)
                       : fmemopen(const_cast<uint8_t*>(none), 1, mode);
    FUZZ_CHECK(f != nullptr);
    if (size == 0)
        std::fgetc(f); // consume the stand-in byte
    return f;
}

char* WrittenBytes(bool (*write)(FILE* stream), size_t* length) {
    char* bytes = nullptr;
    FILE* out = open_memstream(&bytes, length);
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(write(out));
    std::fclose(out);
    return bytes;
}

void CheckStableRewrite(bool (*write)(FILE* stream),
                        void (*readBytes)(const uint8_t* data, size_t size, double offset)) {
    size_t first;
    char* once = WrittenBytes(write, &first);
    int count = Korvane.EntryCount;
    ResetModel();
    readBytes(reinterpret_cast<const uint8_t*>(once), first, 0.0);
    FUZZ_CHECK(FuzzMessagesShown == 0);
    FUZZ_CHECK(Korvane.EntryCount == count);
    size_t second;
    char* twice = WrittenBytes(write, &second);
    FUZZ_CHECK(first == second && std::memcmp(once, twice, first) == 0);
    std::free(once);
    std::free(twice);
}

// Which characters are upper-case hex digits.
struct UpperHexDigits {
    bool is[256];
};
static constexpr UpperHexDigits MakeUpperHexDigits() {
    UpperHexDigits d = {};
    for (const char* c = "0123456789ABCDEF"; *c; c++)
        d.is[static_cast<unsigned char>(*c)] = true;
    return d;
}
static constexpr UpperHexDigits UpperHex = MakeUpperHexDigits();

bool IsHexString(const char* text, int n) {
    for (int i = 0; i < n; i++)
        if (!UpperHex.is[static_cast<unsigned char>(text[i])])
            return false;
    return text[n] == '\0';
}

bool OnGrid(double x, double q, double lower, double upper) {
    if (!(x >= lower && x <= upper))
        return false;
    double steps = x / q;
    return std::fabs(steps - std::nearbyint(steps)) < 1e-3;
}

static void CheckEntry(const Entry* e) {
    FUZZ_CHECK(OnGrid(e->startTime, TimeGrid, 0.0, MaxTime));
    FUZZ_CHECK(OnGrid(e->amplitude.value, LevelGrid, -95.0, 0.0));
    FUZZ_CHECK(OnGrid(e->width.value, TimeGrid, 0.1, 1600.0));
    FUZZ_CHECK(IsHexString(e->modeS56.data, 14));
    FUZZ_CHECK(IsHexString(e->modeS56.mask, 14));
    FUZZ_CHECK(IsHexString(e->modeS112.data, 28));
    FUZZ_CHECK(IsHexString(e->modeS112.mask, 28));
    for (uint8_t bit : e->modeS112.droppedBits)
        FUZZ_CHECK(bit <= 112);
    FUZZ_CHECK(e->spacing.mode == Fixed && e->amplitude.mode == Fixed && e->width.mode == Fixed);
    FUZZ_CHECK(e->atcrbsMode == Fixed && e->modeS112.dataMode == Fixed &&
               e->modeS56.dataMode == Fixed);
}

// Whether two records hold the same bytes; a loop of its own, since the
// sanitizers' memcmp would check and report every call. Compared a word at
// a time (the builtin copies are plain loads here, the harness being built
// without the sanitizers), which the compiler runs several words at once.
static bool SameRecord(const Entry* a, const Entry* b) {
    static_assert(sizeof(Entry) % sizeof(uint64_t) == 0, "records are whole words");
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    uint64_t differ = 0;
    for (size_t i = 0; i < sizeof(Entry); i += sizeof(uint64_t)) {
        uint64_t u, v;
        __builtin_memcpy(&u, x + i, sizeof u);
        __builtin_memcpy(&v, y + i, sizeof v);
        differ |= u ^ v;
    }
    return differ == 0;
}

void CheckTable() {
    FUZZ_CHECK(Korvane.EntryCount >= 0 && Korvane.EntryCount <= MaxEntries);
    if (Korvane.EntryCount > TouchedSlots)
        TouchedSlots = Korvane.EntryCount;
    // A record with the bytes of the one checked before it is as well formed
    // as that one (the nearly full table is thousands of equal pulses).
    const Entry* checked = nullptr;
    for (int i = 0; i < Korvane.EntryCount; i++) {
        const Entry* e = Korvane.EntryTable[i];
        if (checked != nullptr && SameRecord(e, checked))
            continue;
        CheckEntry(e);
        checked = e;
    }
}

// Whether every slot of first .. first+n-1 holds its own record; a loop
// without an early exit, which the compiler runs several slots at a time.
static bool HoldOwnRecords(int first, int n) {
    uintptr_t differ = 0;
    for (int i = first; i < first + n; i++)
        differ |= reinterpret_cast<uintptr_t>(Korvane.EntryTable[i]) ^
                  reinterpret_cast<uintptr_t>(&Korvane.EntryStore[i]);
    return differ == 0;
}

// One past the last slot that holds another record than its own.
static int MovedSlotsEnd() {
    constexpr int Block = 512;
    int top = MaxEntries;
    while (top > 0) {
        int first = top > Block ? top - Block : 0;
        if (!HoldOwnRecords(first, top - first))
            break;
        top = first;
    }
    while (top > 0 && Korvane.EntryTable[top - 1] == &Korvane.EntryStore[top - 1])
        top--;
    return top;
}

void CheckStore() {
    // The slots from the last one that holds another record than its own on
    // hold their own; below it they must hold each of the remaining records
    // once. The same as asking it of every slot, at the cost of a compare
    // for the slots that no round reached.
    int top = MovedSlotsEnd();
    static unsigned seen[MaxEntries]; // generation in which a record was last met
    static unsigned generation;
    generation++;
    for (int i = 0; i < top; i++) {
        long k = Korvane.EntryTable[i] - Korvane.EntryStore;
        FUZZ_CHECK(k >= 0 && k < top);
        FUZZ_CHECK(seen[k] != generation);
        seen[k] = generation;
    }
}

void PrefillTable(int count) {
    RestoreTouchedSlots();
    // Only the records a round wrote since the last fill are written whole
    // again; the others keep the pulse and get its type back.
    for (int i = 0; i < count; i++) {
        Entry* e = &Korvane.EntryStore[i];
        if (i < PrefillDirty || i >= PrefillCount) {
            *e = Korvane.DefaultEntry;
            e->width.value = 0.1;
        }
        e->type = Pulse;
    }
    PrefillDirty = 0;
    PrefillCount = count;
    FromPrefill = true;
    Korvane.EntryCount = count;
    TouchedSlots = MaxEntries;
}

double AppendOffset() {
    return Korvane.EntryCount > 0 ? Korvane.EditTarget->spacing.value +
                                        Korvane.EntryTable[Korvane.EntryCount - 1]->startTime
                                  : 0.0;
}

// The list view's lines of every entry, as the window and korvane-cli show
// them; skipped for the nearly full tables, which are made of plain pulses.
static void ComposeListLines() {
    if (Korvane.EntryCount > MaxEntries / 2)
        return;
    static ListPiece pieces[MaxEntryPieces > MaxHeaderPieces ? MaxEntryPieces : MaxHeaderPieces];
    FUZZ_CHECK(ComposeSummaryHeader(ComputeChassisNeeded(), pieces) <= MaxHeaderPieces);
    for (int i = 0; i < Korvane.EntryCount; i++) {
        int rows = 0;
        int n = ComposeEntryLines(Korvane.EntryTable[i], i + 1, pieces, &rows);
        FUZZ_CHECK(n >= 3 && n <= MaxEntryPieces && (rows == 1 || rows == 2));
        for (int k = 0; k < n; k++)
            FUZZ_CHECK(std::memchr(pieces[k].text, '\0', ListTextSize) != nullptr);
    }
}

void AnalyseAndCheck() {
    CheckTable();
    AnalyseTimeline(false);
    CheckTable();
    ComposeListLines();
    FUZZ_CHECK(InStartOrder(Korvane.EntryTable, Korvane.EntryCount));
    FUZZ_CHECK(Korvane.EntryCount == 0
                   ? Korvane.ChassisRequired == 0
                   : Korvane.ChassisRequired >= 1 && Korvane.ChassisRequired <= 5);
    FUZZ_CHECK(Korvane.WorstOverlap >= 1 && Korvane.WorstOverlap <= 13);
}

// A digest of the live records' bytes in table order, never 0.
static uint64_t TableDigest() {
    uint64_t h = 0x9E3779B97F4A7C15u ^ static_cast<uint64_t>(Korvane.EntryCount);
    for (int i = 0; i < Korvane.EntryCount; i++) {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(Korvane.EntryTable[i]);
        for (size_t k = 0; k < sizeof(Entry); k += sizeof(uint64_t)) {
            uint64_t word;
            __builtin_memcpy(&word, bytes + k, sizeof word);
            h = (h ^ word) * 0xFF51AFD7ED558CCDu;
            h ^= h >> 32;
        }
    }
    return h | 1;
}

// The digests of tables whose rewrite was checked, the latest one per
// bucket. A fresh replace reads the same table as the round's first one,
// and the check depends on the records' bytes alone (the model is reset
// before each of its reads): an input that reads to a table met before, as
// most inputs that only change what the reader drops or repairs do, would
// show nothing new in either.
static uint64_t RewriteChecked[1 << 16];

static uint64_t* RewriteBucket(uint64_t digest) {
    return &RewriteChecked[digest % (sizeof RewriteChecked / sizeof *RewriteChecked)];
}

void RunReaderRound(const uint8_t* data, size_t size,
                    void (*readBytes)(const uint8_t* data, size_t size, double offset),
                    void (*checkRewrite)()) {
    ResetModel();
    readBytes(data, size, 0.0);
    uint64_t digest = TableDigest();
    readBytes(data, size, AppendOffset());
    if (size % 32 == 31) { // now and then, a table that fills up
        PrefillTable(MaxEntries - 3);
        readBytes(data, size, AppendOffset());
    }
    if (*RewriteBucket(digest) != digest) {
        ResetModel();
        readBytes(data, size, 0.0);
        checkRewrite();
        *RewriteBucket(digest) = digest;
    }
    CheckStore();
}
