// Fuzz target: the playback reader on arbitrary bytes, as File > Open reads
// a playback file (replacing, appending, and appending to a nearly full
// table), then the schedule of what was read written again and read back.
#include "files/playback_reader.h"
#include "files/playback_writer.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"

#include <cstdlib>

static void ReadBytes(const uint8_t* data, size_t size, double offset) {
    FILE* f = OpenBytes(data, size, "r");
    ReadPlaybackEntries(nullptr, f, offset);
    std::fclose(f);
    AnalyseAndCheck();
}

// When the dry run says the table fits, file mode writes it without error and
// the file reads back to the same number of entries without a message.
static void CheckRewrite() {
    if (EntryCount == 0 || ChassisRequired > 3)
        return;
    int count = EntryCount;
    int chassis = ChassisRequired;
    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(WritePlaybackSchedule(out, chassis) == 0);
    std::fclose(out);
    ResetModel();
    ReadBytes(reinterpret_cast<const uint8_t*>(text), length, 0.0);
    std::free(text);
    FUZZ_CHECK(FuzzMessagesShown == 0);
    FUZZ_CHECK(EntryCount == count);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetModel();
    ReadBytes(data, size, 0.0);
    ReadBytes(data, size, AppendOffset());
    if (size % 32 == 31) { // now and then, a table that fills up
        PrefillTable(MaxEntries - 3);
        ReadBytes(data, size, AppendOffset());
    }
    ResetModel();
    ReadBytes(data, size, 0.0);
    CheckRewrite();
    CheckStore();
    return 0;
}
