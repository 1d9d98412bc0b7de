// convert, info, check and list: a file read as File > Open with Replace
// reads it, then written as File > Save writes it, or printed as the list
// view shows it.
#include "cli/file_commands.h"

#include "cli/cli_files.h"
#include "cli/cli_format.h"
#include "cli/cli_front_end.h"
#include "cli/cli_print.h"
#include "model/entry_table.h"

static int Status() {
    return MessagesShown == 0 ? ExitDone : ExitMessage;
}

int RunConvertCommand(const CommandLine& c) {
    Korvane.ChassisAvailable = static_cast<int>(c.number[ChassisOption]);
    if (LoadEntryFile(c.files[0]) && MessagesShown == 0)
        SaveEntryFileAs(c.files[1], OutputKind(c, c.files[1]));
    return Status();
}

int RunInfoCommand(const CommandLine& c) {
    Korvane.ChassisAvailable = static_cast<int>(c.number[ChassisOption]);
    if (LoadEntryFile(c.files[0]))
        PrintSummaryHeader();
    return Status();
}

int RunCheckCommand(const CommandLine& c) {
    LoadEntryFile(c.files[0]);
    return Status();
}

int RunListCommand(const CommandLine& c) {
    LoadEntryFile(c.files[0]);
    PrintEntryLines();
    return Status();
}
