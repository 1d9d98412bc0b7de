// korvane-cli create [--seed N] [--chassis N] [--format K] SCRIPT OUTPUT:
// builds a scenario from a script on the start-up state and saves it as
// File > Save does. The seed comes from --seed, else the script, else the
// time (then printed, so that the run can be repeated).
#include "cli/create_command.h"

#include "cli/cli_files.h"
#include "cli/cli_format.h"
#include "cli/cli_front_end.h"
#include "cli/create_script.h"
#include "model/entry_table.h"
#include "model/random_source.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

struct CreateArguments {
    const char* script;
    const char* output;
    bool seedGiven;
    uint32_t seed;
    int chassis; // 0: not given
    bool kindGiven;
    EntryFileKind kind;
};

// Decimal digits only, at most 4294967295.
bool ParseSeed(const char* text, uint32_t* seed) {
    if (text == nullptr || *text == '\0')
        return false;
    uint64_t n = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p < '0' || *p > '9' || (n = n * 10 + static_cast<uint64_t>(*p - '0')) > UINT32_MAX)
            return false;
    }
    *seed = static_cast<uint32_t>(n);
    return true;
}

bool ParseOption(char** argv, int argc, int* i, CreateArguments* a) {
    const char* option = argv[*i];
    const char* value = *i + 1 < argc ? argv[++*i] : nullptr;
    if (std::strcmp(option, "--seed") == 0)
        return a->seedGiven = ParseSeed(value, &a->seed);
    if (std::strcmp(option, "--chassis") == 0)
        return ParseChassisCount(value, &a->chassis);
    if (std::strcmp(option, "--format") == 0)
        return a->kindGiven = FindOutputFormat(value, &a->kind);
    return false;
}

bool ParseCreateArguments(int argc, char** argv, CreateArguments* a) {
    int files = 0;
    for (int i = 2; i < argc; i++) {
        if (std::strncmp(argv[i], "--", 2) == 0) {
            if (!ParseOption(argv, argc, &i, a))
                return false;
        } else if (files == 0) {
            a->script = argv[i], files++;
        } else if (files == 1) {
            a->output = argv[i], files++;
        } else {
            return false;
        }
    }
    return files == 2;
}

uint32_t ChooseSeed(const CreateArguments& a, const Script& s) {
    if (a.seedGiven)
        return a.seed;
    if (s.seedGiven)
        return s.seed;
    uint32_t seed = static_cast<uint32_t>(std::time(nullptr));
    std::fprintf(stderr, "seed %u\n", static_cast<unsigned>(seed));
    return seed;
}

} // namespace

int RunCreateCommand(int argc, char** argv) {
    CreateArguments a = {};
    if (!ParseCreateArguments(argc, argv, &a))
        return ExitUsage;
    InitialiseModel();
    Script script = {};
    if (!LoadScript(a.script, &script))
        return ExitMessage;
    Korvane.ChassisAvailable = a.chassis != 0        ? a.chassis
                               : script.chassis != 0 ? script.chassis
                                                     : 1;
    SeedRandom(ChooseSeed(a, script));
    if (!RunScriptSteps(&script))
        return ExitMessage;
    EntryFileKind kind = a.kindGiven ? a.kind : CliFileKindOf(a.output);
    return SaveEntryFileAs(a.output, kind) ? ExitDone : ExitMessage;
}
