// korvane-cli writing onto what a real file system holds at a name: pipes,
// devices, links, files and folders the user may not write, folders as
// either file, long names, leftovers of killed saves, and a standard output
// that fails. Each case is one row: the shell commands that set the scene in
// a fresh folder, the command, whether an ordinary user runs it, and the
// message, exit status and state of the files afterwards (where k runs
// korvane-cli too).
#include "tests/cli/cli_fixture.h"

#include <unistd.h>

#include <string>

namespace {

struct TargetCase {
    std::string what;
    std::string scene;      // shell commands run first in the folder
    std::string command;    // shell command in the folder; k runs korvane-cli
    bool ordinaryUser;      // run as nobody when the tests run as root
    int status;             // korvane-cli's exit status
    std::string message;    // its standard error, whole
    std::string afterwards; // shell condition on the folder that must hold
};

const std::string LongName = std::string(251, 'n') + ".fse"; // 255 bytes, the longest name
const std::string StandardOutputError = "korvane-cli: write error on standard output\n";
const std::string NoTemporaryLeft = " && ! ls -A | grep -q 'korvane-.*tmp$'";
const std::string InputKept = " && cmp -s in.fse " + Quoted(Examples + "/scenario.fse");

// A render of 200 s of samples (960 MB) into out.uc8, ended by the signal
// that strace delivers as it begins its third write, so with two blocks in
// its temporary however fast the machine renders; the signal is given its
// default action first (a shell's background job would ignore SIGINT), and
// the shell's word on the death kept out of the program's standard error.
std::string Interrupted(const std::string& signal) {
    return "{ strace -f -qq -o /dev/null -e trace=write -e inject=write:signal=" + signal +
           ":when=3 env --default-signal $K render --lead 100e6 in.pbf out.uc8 2>&3 3>&- & "
           "wait $!; } 3>&2 2>/dev/null";
}

// JSON entry files of pulses at the start times of seq's arguments.
std::string Pulses(const std::string& times, const std::string& file) {
    return "{ printf '{\"format\": \"korvane-entries\", \"version\": 1, \"entries\": ['; "
           "seq " +
           times +
           " | sed 's/.*/{\"type\": \"Pulse\", \"startTime\": &}/' | paste -sd, -; "
           "printf ']}'; } >" +
           file;
}

const std::string NoWayOnThree = "no configuration of up to 3 chassis fits: ";

// Copies of the examples to convert (in.fse, and in.pbf as the two-chassis
// playback file it makes); the folder is open to everyone so that nobody can
// read and, where a scene allows, write; give hands files to nobody; k runs
// korvane-cli as the case's user, $K is korvane-cli itself.
std::string Preamble(const std::string& folder, bool ordinaryUser) {
    std::string asUser =
        ordinaryUser && geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    return "cd " + Quoted(folder) + " || exit 99\n" + "chmod 755 .\n" + "cp " +
           Quoted(Examples + "/scenario.fse") + " in.fse\n" + "cp " +
           Quoted(Examples + "/scenario.pbf") + " in.pbf\n" +
           "give() { [ \"$(id -u)\" != 0 ] || chown 65534:65534 \"$@\"; }\n" + "k() { " + asUser +
           Quoted(KORVANE_CLI) + " \"$@\"; }\n" + "K=" + Quoted(KORVANE_CLI) + "\n";
}

// Sets the scene, runs the command (waiting for the scene's readers of
// pipes) and returns its exit status; its streams are in folder/stdout and
// folder/stderr.
int RunCase(const std::string& folder, const TargetCase& c) {
    std::string script = Preamble(folder, c.ordinaryUser) + c.scene + "\n{ " + c.command +
                         "\n} >stdout 2>stderr\nstatus=$?\nwait\nexit $status\n";
    return ShellStatus("sh -c " + Quoted(script));
}

const TargetCase Cases[] = {
    // Targets that are not regular files are written in place.
    {"a pipe with a reader", "mkfifo pipe.fse; timeout 20 cat pipe.fse >got &",
     "k convert in.fse pipe.fse", false, 0, "", "test -p pipe.fse && cmp -s got in.fse"},
    {"a link to a pipe", "mkfifo pipe; ln -s pipe link.fse; timeout 20 cat pipe >got &",
     "k convert in.fse link.fse", false, 0, "",
     "test -L link.fse && test -p pipe && cmp -s got in.fse"},
    {"/dev/null", "", "k convert --chassis 2 in.fse /dev/null", false, 0, "", "test -c /dev/null"},
    {"/dev/stdout, written where it points", "",
     "{ k convert --chassis 2 in.fse /dev/stdout; echo more; } >>stdout", false, 0, "",
     "{ cat in.pbf; echo more; } | cmp -s stdout -"},
    {"a link to /proc/self/fd/1", "ln -s /proc/self/fd/1 out.fse", "k convert in.fse out.fse",
     false, 0, "", "test -L out.fse && cmp -s stdout in.fse"},
    {"- as a binary entry file", "", "k convert in.fse - --format fse", false, 0, "",
     "cmp -s stdout in.fse"},
    {"- as a playback file", "", "k convert --chassis 2 --format pbf in.fse -", false, 0, "",
     "cmp -s stdout in.pbf"},
    {"--format over the name", "", "k convert --format fse in.fse out.pbf", false, 0, "",
     "cmp -s out.pbf in.fse"},
    {"/dev/full", "", "k convert --format fse in.fse /dev/full", false, 1,
     "korvane-cli: /dev/full: File Write Error\n", "test -c /dev/full"},

    // What the user may write decides, not what the folder allows.
    {"a file of mode 444",
     "chmod 777 .; echo precious >ro.fse; chmod 444 ro.fse; give ro.fse; stat -c %u:%a ro.fse >was",
     "k convert in.fse ro.fse", true, 1, "korvane-cli: ro.fse: Unable to create file\n",
     "test \"$(cat ro.fse)\" = precious && test \"$(stat -c %u:%a ro.fse)\" = \"$(cat was)\"" +
         NoTemporaryLeft},
    {"a writable file in a folder without write permission",
     "mkdir locked; echo old >locked/out.fse; chmod 666 locked/out.fse; chmod 555 locked; "
     "stat -c %i locked/out.fse >inode",
     "k convert in.fse locked/out.fse", true, 0, "",
     "cmp -s locked/out.fse in.fse && test \"$(ls -A locked)\" = out.fse && "
     "test \"$(stat -c %i locked/out.fse)\" = \"$(cat inode)\""},
    {"a new file in a folder without write permission", "mkdir locked; chmod 555 locked",
     "k convert in.fse locked/new.fse", true, 1,
     "korvane-cli: locked/new.fse: Unable to create file\n", "test -z \"$(ls -A locked)\""},
    {"another user's writable file keeps its owner",
     "chmod 777 .; echo old >shared.fse; chmod 666 shared.fse; stat -c %u:%g shared.fse >owner",
     "k convert in.fse shared.fse", true, 0, "",
     "cmp -s shared.fse in.fse && test \"$(stat -c %u:%g shared.fse)\" = \"$(cat owner)\"" +
         NoTemporaryLeft},
    {"a file of one's own is replaced, keeping its mode",
     "chmod 777 .; echo old >own.fse; chmod 604 own.fse; give own.fse; stat -c %i own.fse >inode",
     "k convert in.fse own.fse", true, 0, "",
     "cmp -s own.fse in.fse && test \"$(stat -c %a own.fse)\" = 604 && "
     "test \"$(stat -c %i own.fse)\" != \"$(cat inode)\"" +
         NoTemporaryLeft},

    // Folders, names, leftovers, links.
    {"a folder as output", "mkdir dir.fse; touch dir.fse/keep", "k convert in.fse dir.fse", false,
     1, "korvane-cli: dir.fse: Unable to create file\n", "test -d dir.fse && test -e dir.fse/keep"},
    {"a folder as input to check", "mkdir dir.pbf", "k check dir.pbf", false, 1,
     "korvane-cli: dir.pbf: Unable to open file\n", "test -d dir.pbf"},
    {"a folder as input to convert", "mkdir dir.pbf; echo precious >out.pbf",
     "k convert dir.pbf out.pbf", false, 1, "korvane-cli: dir.pbf: Unable to open file\n",
     "test \"$(cat out.pbf)\" = precious"},
    {"a 255-byte name", "", "k convert in.fse " + LongName, false, 0, "",
     "cmp -s " + LongName + " in.fse" + NoTemporaryLeft},
    {"100 leftover temporaries",
     "echo old >out.fse; for i in $(seq 0 99); do echo left >out.fse.$i.tmp; done",
     "k convert in.fse out.fse", false, 0, "",
     "cmp -s out.fse in.fse && test \"$(cat out.fse.*.tmp | grep -c left)\" = 100" +
         NoTemporaryLeft},
    {"a dangling link", "ln -s named.fse link.fse", "k convert in.fse link.fse", false, 0, "",
     "test -L link.fse && cmp -s named.fse in.fse" + NoTemporaryLeft},

    // Every command's standard output is checked.
    {"--help into /dev/full", "", "k --help >/dev/full", false, 1, StandardOutputError, "true"},
    {"list into /dev/full", "", "k list in.fse >/dev/full", false, 1, StandardOutputError, "true"},
    {"info into /dev/full", "", "k info in.fse >/dev/full", false, 1, StandardOutputError, "true"},
    {"convert to - into /dev/full", "", "k convert --format fse in.fse - >/dev/full", false, 1,
     StandardOutputError, "true"},
    {"check writes nothing into /dev/full", "", "k check in.fse >/dev/full", false, 0, "", "true"},
    {"plot into /dev/full", "", "k plot in.fse /dev/full", false, 1,
     "korvane-cli: /dev/full: File Write Error\n", "true"},

    // An output that is an input is refused before anything is written.
    {"convert onto its input", "", "k convert in.fse in.fse", false, 1,
     "korvane-cli: in.fse: the output is the same file as the input in.fse; nothing written\n",
     "true" + InputKept + NoTemporaryLeft},
    {"convert onto a link to its input", "ln -s in.fse link.fse", "k convert in.fse link.fse",
     false, 1,
     "korvane-cli: link.fse: the output is the same file as the input in.fse; nothing written\n",
     "test -L link.fse" + InputKept},
    {"convert onto a hard link of its input", "ln in.fse hard.fse", "k convert in.fse hard.fse",
     false, 1,
     "korvane-cli: hard.fse: the output is the same file as the input in.fse; nothing written\n",
     "true" + InputKept},
    {"convert from standard input onto it", "cp in.pbf copy.pbf",
     "k convert --chassis 2 - copy.pbf <copy.pbf", false, 1,
     "korvane-cli: copy.pbf: the output is the same file as the input -; nothing written\n",
     "cmp -s copy.pbf in.pbf"},
    {"plot onto its input", "ln -s in.fse picture.svg", "k plot in.fse picture.svg", false, 1,
     "korvane-cli: picture.svg: the output is the same file as the input in.fse; nothing "
     "written\n",
     "true" + InputKept},
    {"render onto its input", "", "k render --format uc8 in.pbf in.pbf", false, 1,
     "korvane-cli: in.pbf: the output is the same file as the input in.pbf; nothing written\n",
     "cmp -s in.pbf " + Quoted(Examples + "/scenario.pbf") + NoTemporaryLeft},
    {"create onto its script", "cp " + Quoted(Examples + "/scenario-script.json") + " s.json",
     "k create s.json s.json", false, 1,
     "korvane-cli: s.json: the output is the same file as the input s.json; nothing written\n",
     "cmp -s s.json " + Quoted(Examples + "/scenario-script.json")},

    // A signal mid-write leaves the old file and no temporary, and ends the program.
    {"SIGINT during a render", "echo precious >out.uc8", Interrupted("INT"), false, 128 + 2, "",
     "test \"$(cat out.uc8)\" = precious" + NoTemporaryLeft},
    {"SIGTERM during a render", "echo precious >out.uc8", Interrupted("TERM"), false, 128 + 15, "",
     "test \"$(cat out.uc8)\" = precious" + NoTemporaryLeft},
    {"SIGHUP during a render", "echo precious >out.uc8", Interrupted("HUP"), false, 128 + 1, "",
     "test \"$(cat out.uc8)\" = precious" + NoTemporaryLeft},

    // Closed pipes, terminals and standard input.
    {"list into a reader that stops", "yes '0 10 8000 0 28' | head -n 30000 >big.pbf",
     "{ k list big.pbf; echo $? >status; } | head -n 1", false, 0, "",
     "test \"$(cat status)\" = 141 && test \"$(cat stdout)\" = \"$(k list big.pbf | sed 1q)\""},
    {"samples to a terminal", "", "script -qec \"$K render in.pbf -\" /dev/null", false, 1, "",
     "grep -q 'korvane-cli: standard output: binary output to a terminal; redirect it to a file "
     "or pipe it into a program' stdout"},
    {"a binary entry file to a terminal", "",
     "script -qec \"$K convert --format fse in.fse -\" /dev/null", false, 1, "",
     "grep -q 'binary output to a terminal' stdout"},
    {"- reads a playback file from standard input", "", "k convert - out.fse <in.pbf", false, 0, "",
     "k convert in.pbf again.fse && cmp -s out.fse again.fse"},
    {"- reads a script from standard input",
     "cp " + Quoted(Examples + "/scenario-script.json") + " s.json",
     "k create --seed 1 - out.fse <s.json", false, 0, "",
     "k create --seed 1 s.json again.fse && cmp -s out.fse again.fse"},
    {"a bad script on standard input", "", "echo '{\"steps\": 1}' | k create - out.fse", false, 1,
     "korvane-cli: standard input: Bad Script: steps: expected an array of steps\n",
     "test ! -e out.fse"},
    {"a bad line on standard input", "", "printf '0 0 zz 0 28\\n' | k check -", false, 1,
     "korvane-cli: standard input: Bad Type: zz; 0 0 zz 0 28\n", "true"},

    // Bad lines name themselves, or their number when they show nothing.
    {"a line too short", "printf '0 0 8000 0 28\\n5\\n' >short.pbf", "k check short.pbf", false, 1,
     "korvane-cli: short.pbf: Bad Line: 5\n", "true"},
    {"a line that shows nothing", "{ printf '0 0 8000 0 28\\n'; head -c 1200 /dev/zero; } >nul.pbf",
     "k check nul.pbf", false, 1, "korvane-cli: nul.pbf: Bad Line: line 2\n", "true"},

    // Output names that give the format or promise one we do not write.
    {"render to .sc16 writes sc16", "", "k render in.pbf out.sc16", false, 0, "",
     "k render --format sc16 in.pbf - | cmp -s out.sc16 -"},
    {"render to .CS8 writes sc8", "", "k render in.pbf out.CS8", false, 0, "",
     "k render --format sc8 in.pbf - | cmp -s out.CS8 -"},
    {"render to .cu8 writes uc8", "", "k render in.pbf out.cu8", false, 0, "",
     "k render --format uc8 in.pbf - | cmp -s out.cu8 -"},
    {"--format wins over the name", "", "k render --format uc8 in.pbf out.sc16", false, 0, "",
     "k render --format uc8 in.pbf - | cmp -s out.sc16 -"},
    {"render to a name of another format", "echo precious >out.cf32", "k render in.pbf out.cf32",
     false, 1,
     "korvane-cli: out.cf32: render writes I/Q samples: name the output .uc8, .cu8, .sc8, .cs8, "
     ".sc16 or .cs16, or give --format\n",
     "test \"$(cat out.cf32)\" = precious"},
    {"plot to a name of another format", "", "k plot in.fse out.png", false, 1,
     "korvane-cli: out.png: plot writes SVG pictures: name the output .svg\n", "test ! -e out.png"},

    // When no count of chassis up to three plays the list, the message says why.
    {"seven pulses at once", Pulses("7 | sed s/.*/0/", "seven.json"),
     "k convert --chassis 3 seven.json out.pbf", false, 1,
     "korvane-cli: seven.json: 3 Chassis Available; 4 Chassis Required; " + NoWayOnThree +
         "7 transmissions are on the air at once at entry 1, more than their 6 channels\n",
     "test ! -e out.pbf"},
    {"more lines than the system holds", Pulses("0 2000 12000000", "long.json"),
     "k render long.json out.uc8", false, 1,
     "korvane-cli: long.json: 1 Chassis Available; 5 Chassis Required; " + NoWayOnThree +
         "the schedule needs more than 6000 trigger lines\n",
     "test ! -e out.uc8"},
    {"a smaller count fits", "", "k render in.fse out.uc8", false, 1,
     "korvane-cli: in.fse: 1 Chassis Available; 2 Chassis Required; --chassis 2 fits\n",
     "test ! -e out.uc8"},
};

} // namespace

TEST(CliTargets, EachTargetGetsItsMessageStatusAndContents) {
    for (const TargetCase& c : Cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        EXPECT_EQ(RunCase(scratch.path, c), c.status);
        EXPECT_EQ(ReadWholeFile(scratch.path + "/stderr"), c.message);
        EXPECT_EQ(ShellStatus("cd " + Quoted(scratch.path) + " && k() { " + Quoted(KORVANE_CLI) +
                              " \"$@\"; } && " + c.afterwards),
                  0)
            << c.afterwards;
        ShellStatus("chmod -R u+rwX " + Quoted(scratch.path));
    }
}
