// Writing through a temporary file beside the target. The temporary is
// created exclusively, so an existing file of that name is never reused, and
// it replaces the target by a rename only after every byte was written,
// flushed and closed; an existing target is otherwise left as it was. A
// target that is a symbolic link is replaced where the link points, and a
// replaced file keeps its permissions.
#include "files/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

constexpr int TemporaryAttempts = 100;

namespace fs = std::filesystem;

// Where the file a link names lives, so the link itself stays; false when
// that path does not fit. A dangling link resolves to itself.
static bool ResolveLinkedTarget(SafeWrite* w) {
    std::error_code ec;
    if (!fs::is_symlink(w->target, ec))
        return true;
    fs::path resolved = fs::weakly_canonical(w->target, ec);
    if (ec)
        return true;
    std::string path = resolved.string();
    if (path.size() + 1 > sizeof w->target)
        return false;
    std::memcpy(w->target, path.c_str(), path.size() + 1);
    return true;
}

// Gives the temporary the permissions of the file it will replace.
static void KeepTargetPermissions(const SafeWrite* w) {
    std::error_code ec;
    fs::file_status target = fs::status(w->target, ec);
    if (!ec && fs::exists(target))
        fs::permissions(w->temporary, target.permissions(), ec);
}

bool BeginSafeWrite(SafeWrite* w, const char* target) {
    w->stream = nullptr;
    w->temporary[0] = '\0';
    size_t n = std::strlen(target);
    if (n == 0 || n + 1 > sizeof w->target)
        return false;
    std::memcpy(w->target, target, n + 1);
    if (!ResolveLinkedTarget(w))
        return false;
    for (int i = 0; i < TemporaryAttempts; i++) {
        int length = std::snprintf(w->temporary, sizeof w->temporary, "%s.%d.tmp", w->target, i);
        if (length < 0 || static_cast<size_t>(length) >= sizeof w->temporary)
            return false;
        errno = 0;
        w->stream = std::fopen(w->temporary, "wbx");
        if (w->stream != nullptr)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool FinishSafeWrite(SafeWrite* w, bool ok) {
    if (w->stream == nullptr)
        return false;
    ok = ok && std::ferror(w->stream) == 0;
    ok = std::fflush(w->stream) == 0 && ok;
    ok = std::fclose(w->stream) == 0 && ok;
    w->stream = nullptr;
    if (ok)
        KeepTargetPermissions(w);
    if (ok && std::rename(w->temporary, w->target) == 0)
        return true;
    std::remove(w->temporary);
    return false;
}
