// Fuzz target: the JSON entry reader on arbitrary bytes, as the command line
// reads a ".json" file (replacing, appending, and appending to a nearly full
// table). A reading shows at most one message, and always one for text that
// is not JSON; what was read is written again, read back without a message
// and must give the same text.
#include "files/json_entry_file.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"

#include <rapidjson/document.h>

// Whether the bytes are one well-formed JSON value, by the parser's own
// document reader (iterative: the input may nest without end).
static bool IsJson(const uint8_t* data, size_t size) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    return !document.HasParseError();
}

static void ReadBytes(const uint8_t* data, size_t size, double offset) {
    FuzzMessagesShown = 0;
    FILE* f = OpenBytes(data, size, "rb");
    int before = Korvane.EntryCount;
    ReadJsonEntries(nullptr, f, offset);
    std::fclose(f);
    FUZZ_CHECK(Korvane.EntryCount >= before);
    FUZZ_CHECK(FuzzMessagesShown <= 1);
    if (!IsJson(data, size))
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
