// Fuzz target: the playback reader on arbitrary bytes, as File > Open reads
// a playback file (replacing, appending, and appending to a nearly full
// table), then the schedule of what was read written again and read back.
#include "files/playback_reader.h"
#include "files/playback_writer.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

static void ReadBytes(const uint8_t* data, size_t size, double offset) {
    FILE* f = OpenBytes(data, size, "r");
    ReadPlaybackEntries(nullptr, f, offset);
    std::fclose(f);
    AnalyseAndCheck();
}

// The fields a playback file carries, with times relative to the first entry.
static void CheckSameCarriedFields(const Entry* read, const Entry* held, double t0) {
    FUZZ_CHECK(read->type == held->type);
    FUZZ_CHECK(std::fabs(read->startTime - (held->startTime - t0)) < 1e-6);
    FUZZ_CHECK(read->amplitude.value == held->amplitude.value);
    switch (held->type) {
    case ModeS56:
        FUZZ_CHECK(read->modeS56.preamble == held->modeS56.preamble);
        FUZZ_CHECK(std::strcmp(read->modeS56.data, held->modeS56.data) == 0);
        break;
    case Atcrbs:
        FUZZ_CHECK(read->atcrbsCode == held->atcrbsCode);
        break;
    case ModeS112:
        FUZZ_CHECK(read->modeS112.preamble == held->modeS112.preamble);
        FUZZ_CHECK(std::strcmp(read->modeS112.data, held->modeS112.data) == 0);
        FUZZ_CHECK(std::memcmp(read->modeS112.droppedBits, held->modeS112.droppedBits, 8) == 0);
        break;
    default:
        FUZZ_CHECK(read->width.value == held->width.value);
    }
}

// When the dry run says the table fits, file mode writes it without error and
// the file reads back, without a message, to the same entries.
static void CheckRewrite() {
    if (Korvane.EntryCount == 0 || Korvane.ChassisRequired > 3)
        return;
    static Entry held[MaxEntries];
    int count = Korvane.EntryCount;
    for (int i = 0; i < count; i++)
        held[i] = *Korvane.EntryTable[i];
    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(WritePlaybackSchedule(out, Korvane.ChassisRequired) == 0);
    std::fclose(out);
    ResetModel();
    ReadBytes(reinterpret_cast<const uint8_t*>(text), length, 0.0);
    std::free(text);
    FUZZ_CHECK(FuzzMessagesShown == 0);
    FUZZ_CHECK(Korvane.EntryCount == count);
    for (int i = 0; i < count; i++)
        CheckSameCarriedFields(Korvane.EntryTable[i], &held[i], held[0].startTime);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunReaderRound(data, size, ReadBytes, CheckRewrite);
    return 0;
}
