// Fuzz target: a scenario script, as korvane-cli create reads and runs it,
// from the start-up template. Every input ends in exactly one message (a
// script that does not fit) or in a table without one; the table is well
// formed either way and the store intact.
#include "files/create_script.h"
#include "fuzz/fuzz_support.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/random_source.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetModel();
    // Steps may leave either pointer array as the table, and the template
    // as they set it: both as at start-up.
    ClearEntries();
    Korvane.EntryTemplate = Korvane.DefaultEntry;
    Script script = {};
    bool ran = ReadScriptText(std::string(reinterpret_cast<const char*>(data), size), &script);
    if (ran) {
        SeedRandom(script.seedGiven ? script.seed : 1);
        ran = RunScriptSteps(&script);
    }
    FUZZ_CHECK(FuzzMessagesShown == (ran ? 0 : 1));
    CheckTable();
    CheckStore();
    return 0;
}
