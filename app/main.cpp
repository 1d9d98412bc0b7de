// The program's entry point: `korvane [FILE]`.
#include "app/shell_state.h"
#include "app/startup.h"
#include "platform/platform.h"

#include <cstring>

int main(int argc, char** argv) {
    PlatformStart(argc, argv);
    // The system hands the program its command line after its own name as
    // one text; the words are joined again with single blanks. The window
    // system may have taken its own options out of argv, ending it early.
    static char commandLine[CommandLineSize];
    for (int i = 1; i < argc && argv[i] != nullptr; i++) {
        if (i > 1)
            std::strncat(commandLine, " ", sizeof commandLine - std::strlen(commandLine) - 1);
        std::strncat(commandLine, argv[i], sizeof commandLine - std::strlen(commandLine) - 1);
    }
    if (StartApplication(commandLine) == 0)
        return 0;
    return RunMessageLoop();
}
