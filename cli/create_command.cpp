// korvane-cli create [--seed N] [--chassis N] [--format K] SCRIPT OUTPUT:
// builds a scenario from a script on the start-up state and saves it as
// File > Save does. The seed comes from --seed, else the script, else the
// time (then printed, so that the run can be repeated).
#include "cli/create_command.h"

#include "cli/cli_files.h"
#include "cli/cli_format.h"
#include "cli/cli_front_end.h"
#include "cli/cli_output.h"
#include "files/create_script.h"
#include "model/entry_table.h"
#include "model/random_source.h"

namespace {

struct CreateArguments {
    const char* script;
    const char* output;
    bool seedGiven;
    uint32_t seed;
    int chassis; // 0: not given
};

CreateArguments TakeCreateArguments(const CommandLine& c) {
    CreateArguments a = {};
    a.script = c.files[0];
    a.output = c.files[1];
    a.seedGiven = c.given[SeedOption];
    a.seed = static_cast<uint32_t>(c.number[SeedOption]);
    a.chassis = c.given[ChassisOption] ? static_cast<int>(c.number[ChassisOption]) : 0;
    return a;
}

} // namespace

int RunCreateCommand(const CommandLine& c) {
    CreateArguments a = TakeCreateArguments(c);
    Script script = {};
    NoteInput(a.script);
    MessagesAbout(IsStandardOutputName(a.script) ? "standard input" : a.script);
    if (!LoadScript(a.script, &script))
        return ExitMessage;
    Korvane.ChassisAvailable = ScriptChassis(&script, a.chassis);
    SeedRandom(ScriptSeed(&script, a.seedGiven, a.seed));
    if (!RunScriptSteps(&script))
        return ExitMessage;
    return SaveEntryFileAs(a.output, OutputKind(c, a.output)) ? ExitDone : ExitMessage;
}
