// korvane-cli writing onto what a real file system holds at a name: pipes,
// devices, links, files and folders the user may not write, folders as
// either file, long names, leftovers of killed saves, and a standard output
// that fails. Each case is one row: the shell commands that set the scene in
// a fresh folder, the command, whether an ordinary user runs it, and the
// message, exit status and state of the files afterwards.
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

// Copies of the examples to convert (in.fse, and in.pbf as the two-chassis
// playback file it makes); the folder is open to everyone so that nobody can
// read and, where a scene allows, write; give hands files to nobody.
std::string Preamble(const std::string& folder, bool ordinaryUser) {
    std::string asUser =
        ordinaryUser && geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    return "cd " + Quoted(folder) + " || exit 99\n" + "chmod 755 .\n" + "cp " +
           Quoted(Examples + "/scenario.fse") + " in.fse\n" + "cp " +
           Quoted(Examples + "/scenario.pbf") + " in.pbf\n" +
           "give() { [ \"$(id -u)\" != 0 ] || chown 65534:65534 \"$@\"; }\n" + "k() { " + asUser +
           Quoted(KORVANE_CLI) + " \"$@\"; }\n";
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
};

} // namespace

TEST(CliTargets, EachTargetGetsItsMessageStatusAndContents) {
    for (const TargetCase& c : Cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        EXPECT_EQ(RunCase(scratch.path, c), c.status);
        EXPECT_EQ(ReadWholeFile(scratch.path + "/stderr"), c.message);
        EXPECT_EQ(ShellStatus("cd " + Quoted(scratch.path) + " && " + c.afterwards), 0)
            << c.afterwards;
        ShellStatus("chmod -R u+rwX " + Quoted(scratch.path));
    }
}
