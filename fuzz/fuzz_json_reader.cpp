// Fuzz target: the JSON entry reader on arbitrary bytes, as the command line
// reads a ".json" file (replacing, appending, and appending to a nearly full
// table). A reading shows at most one message, and always one for text that
// is not JSON; what was read is written again, read back without a message
// and must give the same text.
#include "files/json_entry_file.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"

#include <nlohmann/json.hpp>

static void ReadBytes(const uint8_t* data, size_t size, double offset) {
    FuzzMessagesShown = 0;
    FILE* f = OpenBytes(data, size, "rb");
    int before = Korvane.EntryCount;
    ReadJsonEntries(nullptr, f, offset);
    std::fclose(f);
    FUZZ_CHECK(Korvane.EntryCount >= before);
    FUZZ_CHECK(FuzzMessagesShown <= 1);
    if (!nlohmann::json::accept(data, data + size))
        FUZZ_CHECK(FuzzMessagesShown == 1);
    AnalyseAndCheck();
}

static void CheckRewrite() {
    CheckStableRewrite(WriteJsonEntries, ReadBytes);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunReaderRound(data, size, ReadBytes, CheckRewrite);
    return 0;
}
