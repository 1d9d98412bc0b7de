// Writing a file safely. An existing regular file is replaced by a rename of
// a temporary created exclusively beside it, with its owner and permissions,
// only after every byte was written, flushed and closed; a failure leaves it
// as it was. A target that is no regular file (a pipe, a device, standard
// output) is written in place, as fopen would, and so is a file its user may
// write in a folder that cannot hold a temporary, or someone else's file
// (a replacement could not keep its owner). A file the user may not
// write is refused, as opening it for writing would be. Links are followed:
// the file a link names is written, and a dangling link creates it; a name
// of an open descriptor (/dev/stdout) is written in place like a pipe.
//
// The engine is otherwise standard C++ only. This file alone uses POSIX
// calls because the standard library cannot do what a save needs here: tell
// a regular file from a pipe or a device, ask whether this user may write a
// file (its permissions, a read-only file system), create a temporary
// exclusively with the default permissions, hand it the owner of the file
// it replaces, and read where a link points.
#include "files/safe_write.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

// Random names make a clash rare; a hundred in a row does not happen.
constexpr int TemporaryAttempts = 100;
constexpr int TemporaryNameLetters = 8;
// Links followed before giving up, as the kernel does.
constexpr int MaxLinkSteps = 40;

// The signals that end a program mid-write, after which no temporary may stay.
static const int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The temporary of the write in progress, for the signal handler: set once
// the file exists, cleared only after it was renamed or removed (removing a
// name that is gone does no harm).
static const char* volatile LiveTemporary;

// Removes the temporary, then lets the signal end the program as it would
// have without this handler (SA_RESETHAND put the default back; the signal
// raised again arrives once the handler returns). Only async-signal-safe calls.
extern "C" void RemoveTemporaryOnSignal(int signal) {
    const char* temporary = LiveTemporary;
    if (temporary != nullptr)
        unlink(temporary);
    raise(signal);
}

// Installs the handler for each ending signal whose action is the default;
// a signal the program ignores (nohup) or handles itself is left alone.
static void WatchEndingSignals() {
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    for (int signal : EndingSignals) {
        struct sigaction old;
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
            continue;
        struct sigaction handler = {};
        handler.sa_handler = RemoveTemporaryOnSignal;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESETHAND;
        sigaction(signal, &handler, nullptr);
    }
}

// Creates the temporary exclusively and publishes it to the handler with the
// ending signals held back, so that none comes between the two.
static int OpenTemporary(const char* path) {
    WatchEndingSignals();
    sigset_t ending, before;
    sigemptyset(&ending);
    for (int signal : EndingSignals)
        sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &before);
    // 0666 less the umask: a new file gets what fopen would have given it.
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
        LiveTemporary = path;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return fd;
}

// Removes the temporary (after a failure) and stops watching it.
static void RemoveTemporary(const char* path) {
    unlink(path);
    LiveTemporary = nullptr;
}

// Copies a path into a path buffer; false when it does not fit.
static bool CopyPath(char (&to)[SafeWritePathSize], const char* from, size_t length) {
    if (length + 1 > sizeof to)
        return false;
    std::memmove(to, from, length);
    to[length] = '\0';
    return true;
}

// Length of the folder part of a path, with its final "/" (0 for a bare name).
static size_t FolderLength(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? 0 : static_cast<size_t>(slash - path + 1);
}

// True when the link at path lives in /proc, where /dev/stdout and
// /dev/fd/N lead: it names a descriptor this process has open, which only
// the kernel can follow (a pipe's link reads "pipe:[...]").
static bool IsDescriptorName(const char* path) {
    char folder[SafeWritePathSize] = ".", real[PATH_MAX];
    size_t length = FolderLength(path);
    if (length > 0 && !CopyPath(folder, path, length))
        return false;
    return realpath(folder, real) != nullptr && std::strncmp(real, "/proc/", 6) == 0;
}

// Replaces w->target by the file the links at it name, link after link,
// whether that file exists or not; a descriptor's name in /proc stays, and
// sets *descriptor. False when the chain is too long or a link unreadable.
static bool FollowLinks(SafeWrite* w, bool* descriptor) {
    *descriptor = false;
    for (int step = 0; step < MaxLinkSteps; step++) {
        struct stat s;
        if (lstat(w->target, &s) != 0 || !S_ISLNK(s.st_mode))
            return true;
        if (IsDescriptorName(w->target)) {
            *descriptor = true;
            return true;
        }
        char link[SafeWritePathSize];
        ssize_t n = readlink(w->target, link, sizeof link - 1);
        if (n < 0)
            return false;
        link[n] = '\0';
        // A relative link is relative to the folder it lives in.
        size_t folder = link[0] == '/' ? 0 : FolderLength(w->target);
        if (folder + n + 1 > sizeof w->target)
            return false;
        std::memcpy(w->target + folder, link, static_cast<size_t>(n) + 1);
    }
    return false;
}

// Creates a new file with a short random name in the target's folder, so
// that neither the length of the target's name nor temporaries left by
// killed saves can block a save. The descriptor, or -1.
static int CreateTemporary(SafeWrite* w) {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    int folder = static_cast<int>(FolderLength(w->target));
    for (int attempt = 0; attempt < TemporaryAttempts; attempt++) {
        uint64_t bits = static_cast<uint64_t>(random()) << 32 | random();
        char name[TemporaryNameLetters + 1];
        for (int i = 0; i < TemporaryNameLetters; i++, bits /= sizeof Letters - 1)
            name[i] = Letters[bits % (sizeof Letters - 1)];
        name[TemporaryNameLetters] = '\0';
        int length = std::snprintf(w->temporary, sizeof w->temporary, "%.*s.korvane-%s.tmp", folder,
                                   w->target, name);
        if (length < 0 || static_cast<size_t>(length) >= sizeof w->temporary)
            break;
        int fd = OpenTemporary(w->temporary);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    w->temporary[0] = '\0';
    return -1;
}

// Gives the temporary the owner, group and permissions of the file it will
// replace; false when this user cannot (someone else's file).
static bool TakeOverFileStatus(int fd, const struct stat* existing) {
    return fchown(fd, existing->st_uid, existing->st_gid) == 0 &&
           fchmod(fd, existing->st_mode & 07777) == 0;
}

static bool UseStream(SafeWrite* w, FILE* stream, bool inPlace) {
    w->stream = stream;
    w->inPlace = inPlace;
    return stream != nullptr;
}

// Writes an existing file, open as fd, in place from its start.
static bool BeginInPlace(SafeWrite* w, int fd) {
    w->temporary[0] = '\0';
    FILE* stream = ftruncate(fd, 0) == 0 ? fdopen(fd, "wb") : nullptr;
    if (stream == nullptr)
        close(fd);
    return UseStream(w, stream, true);
}

// Begins the write through a temporary; existing is the target open for
// writing with its status, or -1 for a target that does not exist yet.
static bool BeginReplacement(SafeWrite* w, int existing, const struct stat* status) {
    int fd = CreateTemporary(w);
    if (fd >= 0 && existing >= 0 && !TakeOverFileStatus(fd, status)) {
        close(fd);
        RemoveTemporary(w->temporary);
        fd = -1;
    }
    if (fd < 0)
        return existing >= 0 && BeginInPlace(w, existing);
    if (existing >= 0)
        close(existing);
    FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        close(fd);
        RemoveTemporary(w->temporary);
    }
    return UseStream(w, stream, false);
}

bool BeginSafeWrite(SafeWrite* w, const char* target) {
    w->stream = nullptr;
    w->inPlace = false;
    w->temporary[0] = '\0';
    size_t length = std::strlen(target);
    bool descriptor;
    if (length == 0 || !CopyPath(w->target, target, length) || !FollowLinks(w, &descriptor))
        return false;
    struct stat status;
    if (stat(w->target, &status) != 0)
        return errno == ENOENT && BeginReplacement(w, -1, nullptr);
    // A pipe, a device or an open descriptor is written as it is; fopen
    // refuses a folder.
    if (!S_ISREG(status.st_mode) || descriptor)
        return UseStream(w, std::fopen(w->target, "wb"), true);
    // Opening it for writing asks what the user may do, as a plain save would.
    int existing = open(w->target, O_WRONLY | O_CLOEXEC);
    return existing >= 0 && BeginReplacement(w, existing, &status);
}

bool FinishSafeWrite(SafeWrite* w, bool ok) {
    if (w->stream == nullptr)
        return false;
    ok = ok && std::ferror(w->stream) == 0;
    ok = std::fflush(w->stream) == 0 && ok;
    ok = std::fclose(w->stream) == 0 && ok;
    w->stream = nullptr;
    if (w->inPlace)
        return ok;
    if (ok && std::rename(w->temporary, w->target) == 0) {
        LiveTemporary = nullptr;
        return true;
    }
    RemoveTemporary(w->temporary);
    return false;
}
