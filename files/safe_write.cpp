// Writing through a temporary file beside the target. The temporary is
// created exclusively, so an existing file of that name is never reused, and
// it replaces the target by a rename only after every byte was written,
// flushed and closed; an existing target is otherwise left as it was.
#include "files/safe_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

constexpr int TemporaryAttempts = 100;

bool BeginSafeWrite(SafeWrite* w, const char* target) {
    w->stream = nullptr;
    w->temporary[0] = '\0';
    size_t n = std::strlen(target);
    if (n == 0 || n + 1 > sizeof w->target)
        return false;
    std::memcpy(w->target, target, n + 1);
    for (int i = 0; i < TemporaryAttempts; i++) {
        int length = std::snprintf(w->temporary, sizeof w->temporary, "%s.%d.tmp", target, i);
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
    if (ok && std::rename(w->temporary, w->target) == 0)
        return true;
    std::remove(w->temporary);
    return false;
}
