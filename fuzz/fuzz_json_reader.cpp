// Fuzz target: the JSON entry reader on arbitrary bytes, as the command line
// reads a ".json" file (replacing, appending, and appending to a nearly full
// table). A reading shows at most one message, and always one for text that
// is not JSON; what was read is written again, read back without a message
// and must give the same text.
#include "files/json_entry_file.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>

static void ReadBytes(const uint8_t* data, size_t size, double offset) {
    FuzzMessagesShown = 0;
    FILE* f = OpenBytes(data, size, "rb");
    int before = EntryCount;
    ReadJsonEntries(nullptr, f, offset);
    std::fclose(f);
    FUZZ_CHECK(EntryCount >= before);
    FUZZ_CHECK(FuzzMessagesShown <= 1);
    if (!nlohmann::json::accept(data, data + size))
        FUZZ_CHECK(FuzzMessagesShown == 1);
    AnalyseAndCheck();
}

// Entries once read are stable: their JSON form reads back without a
// message to a table that writes the same text again.
static void CheckRewrite() {
    size_t first;
    char* once = WrittenBytes(WriteJsonEntries, &first);
    int count = EntryCount;
    ResetModel();
    ReadBytes(reinterpret_cast<const uint8_t*>(once), first, 0.0);
    FUZZ_CHECK(FuzzMessagesShown == 0);
    FUZZ_CHECK(EntryCount == count);
    size_t second;
    char* twice = WrittenBytes(WriteJsonEntries, &second);
    FUZZ_CHECK(first == second && std::memcmp(once, twice, first) == 0);
    std::free(once);
    std::free(twice);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunReaderRound(data, size, ReadBytes, CheckRewrite);
    return 0;
}
