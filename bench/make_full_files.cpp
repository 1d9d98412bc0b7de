// Writes the full table of the benchmarks into a folder, as full.fse and as
// full.pbf for three chassis, through the save of File > Save: the files
// bench/file_speed.sh times korvane-cli on.
//   make_full_files FOLDER
#include "bench/full_table.h"
#include "files/entry_file_save.h"
#include "model/entry_table.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_full_files FOLDER\n", stderr);
        return 2;
    }
    CreateFullTable();
    Korvane.ChassisAvailable = 3;
    for (const char* name : {"/full.fse", "/full.pbf"}) {
        std::string path = argv[1] + std::string(name);
        if (SaveTableAs(path.c_str(), EntryFileKindOf(path.c_str())) != Saved) {
            std::fprintf(stderr, "make_full_files: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
