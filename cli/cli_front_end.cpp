// Messages on standard error, one line each: the program, the file the
// message is about and the engine's text. The engine ends a file message
// with "\n " and the path, and its other messages may take several lines (a
// playback file's bad line after its token); the command line puts the path
// in front and the lines after one another. The command line has no list to
// scroll or put back.
#include "cli/cli_front_end.h"

#include "files/playback_reader.h"
#include "model/front_end.h"
#include "model/session.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

int MessagesShown;

static const char* MessageFile;     // what the messages are about, or nullptr
static const char* NextMessageHint; // what the next message goes on with, or nullptr

void MessagesAbout(const char* file) {
    MessageFile = file;
}

void AddToNextMessage(const char* text) {
    NextMessageHint = text;
}

// Removes the "\n " and path that end text when the path is the message's file.
static void DropTrailingPath(char* text) {
    if (MessageFile == nullptr)
        return;
    size_t length = std::strlen(text), path = std::strlen(MessageFile);
    if (length >= path + 2 && std::strcmp(text + length - path, MessageFile) == 0 &&
        std::strncmp(text + length - path - 2, "\n ", 2) == 0)
        text[length - path - 2] = '\0';
}

static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The lines of text one after another: after a line that ends in ":" with a
// blank, else with "; "; blank ends and empty lines dropped, and a final ":"
// too (it led to the path, which now stands in front).
static void JoinLines(const char* text, char* out, size_t size) {
    size_t n = 0;
    out[0] = '\0';
    for (const char* p = text; *p != '\0';) {
        size_t length = std::strcspn(p, "\n");
        size_t kept = length;
        while (kept > 0 && IsBlank(p[kept - 1]))
            kept--;
        if (kept > 0 && n + 1 < size) {
            const char* between = n == 0 ? "" : out[n - 1] == ':' ? " " : "; ";
            int w = std::snprintf(out + n, size - n, "%s%.*s", between, static_cast<int>(kept), p);
            if (w < 0 || n + static_cast<size_t>(w) >= size)
                return; // cut at the buffer's end
            n += static_cast<size_t>(w);
        }
        p += length + (p[length] == '\n' ? 1 : 0);
    }
    if (n > 0 && out[n - 1] == ':')
        out[n - 1] = '\0';
}

void ShowMessage(Window*) {
    char text[MessageTextSize], line[MessageTextSize + 200];
    std::snprintf(text, sizeof text, "%s", Korvane.MessageText);
    DropTrailingPath(text);
    JoinLines(text, line, sizeof line);
    // A bad line that shows nothing is named by its number.
    if (std::strcmp(line, "Bad Line") == 0)
        std::snprintf(line, sizeof line, "Bad Line: line %d", PlaybackLineNumber());
    std::fputs("korvane-cli: ", stderr);
    if (MessageFile != nullptr)
        std::fprintf(stderr, "%s: ", MessageFile);
    std::fputs(line, stderr);
    if (NextMessageHint != nullptr && NextMessageHint[0] != '\0')
        std::fprintf(stderr, "; %s", NextMessageHint);
    NextMessageHint = nullptr;
    std::fputc('\n', stderr);
    MessagesShown++;
}

void Warn(const char* format, ...) {
    std::fputs("korvane-cli: ", stderr);
    if (MessageFile != nullptr)
        std::fprintf(stderr, "%s: ", MessageFile);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
}

void ShowWarning(const char* text) {
    Warn("%s", text);
}

int ScrollToRecord(int) {
    return 0;
}

void ListCleared() {}
