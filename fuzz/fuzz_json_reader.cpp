// Fuzz target: the JSON entry reader on arbitrary bytes, as the command line
// reads a ".json" file (replacing, appending, and appending to a nearly full
// table). A reading shows at most one message, and always one for text that
// is not JSON; what was read is written again, read back without a message
// and must give the same text.
#include "files/json_entry_file.h"
#include "files/json_parse.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"

#include <string>

namespace {
// Takes every value: what the parser alone makes of a text.
struct AnyValue {
    bool Scalar(const JsonScalar&) { return true; }
    bool Key(std::string_view) { return true; }
    bool Open(bool) { return true; }
    bool Close() { return true; }
};
} // namespace

// Whether the bytes are one well-formed JSON value within the nesting limit.
static bool IsJson(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size), error;
    AnyValue any;
    return ParseJson(&text, &any, &error);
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
