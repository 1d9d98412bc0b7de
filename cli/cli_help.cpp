// The usage, the help of each command and the lines of a wrong usage, each
// composed from the option table and broken into lines of 80 characters.
#include "cli/cli_help.h"

#include "cli/cli_parse.h"

#include <cstdarg>
#include <cstring>

constexpr int LineWidth = 80;     // characters
constexpr int SummaryIndent = 11; // where the text of a command's summary begins
constexpr int OptionIndent = 22;  // where the text of an option's meaning begins

// Writes the words of text from column at onwards, breaking before a word
// that would pass the line width and going on at column indent. Returns the
// column after the last word.
static int PrintWords(FILE* stream, const char* text, int at, int indent) {
    for (const char* p = text; *p != '\0';) {
        while (*p == ' ')
            p++;
        size_t length = std::strcspn(p, " ");
        if (length == 0)
            break;
        bool first = at == indent; // the line's first word
        if (!first && at + 1 + static_cast<int>(length) > LineWidth) {
            std::fprintf(stream, "\n%*s", indent, "");
            at = indent, first = true;
        }
        std::fprintf(stream, "%s%.*s", first ? "" : " ", static_cast<int>(length), p);
        at += static_cast<int>(length) + (first ? 0 : 1);
        p += length;
    }
    return at;
}

// "--rate HZ", or for a word option "--format uc8|sc8|sc16" when words is set.
static void OptionWithValue(const CommandOption& o, bool words, char* out, size_t size) {
    const OptionRule& rule = OptionRules[o.id];
    const char* value = words && rule.kind == WordValue ? o.words : rule.valueName;
    std::snprintf(out, size, "--%s %s", rule.name, value);
}

static void PrintUsageLine(FILE* stream, const CommandRule& command, const char* lead) {
    int at = std::fprintf(stream, "%skorvane-cli %s", lead, command.name);
    int indent = at + 1;
    for (int k = 0; k < command.optionCount; k++) {
        char text[100];
        OptionWithValue(command.options[k], true, text + 1, sizeof text - 2);
        text[0] = '[';
        std::strcat(text, "]");
        at = PrintWords(stream, text, at, indent);
    }
    for (int k = 0; k < FileCount(command); k++)
        at = PrintWords(stream, command.files[k], at, indent);
    std::fputc('\n', stream);
}

void PrintUsage(FILE* stream) {
    for (int k = 0; k < CommandCount; k++)
        PrintUsageLine(stream, Commands[k], k == 0 ? "usage: " : "       ");
    std::fputc('\n', stream);
    for (int k = 0; k < CommandCount; k++) {
        const CommandRule& c = Commands[k];
        int at = std::fprintf(stream, "  %-*s", SummaryIndent - 2, c.name);
        PrintWords(stream, c.summary, at, SummaryIndent);
        std::fputc('\n', stream);
    }
    std::fputs("\n"
               "A name ending in .fse (any case) is a binary entry file, .json a JSON entry\n"
               "file, any other a playback file; - is standard input or output.\n"
               "Exit status: 0 done, 1 a message was shown (on standard error), 2 wrong usage.\n"
               "korvane-cli COMMAND --help describes the command's options.\n",
               stream);
}

void PrintCommandHelp(const CommandRule& command, FILE* stream) {
    PrintUsageLine(stream, command, "usage: ");
    std::fputc('\n', stream);
    PrintWords(stream, command.summary, 0, 0);
    std::fputs(".\n", stream);
    if (command.optionCount > 0)
        std::fputs("\nOptions:\n", stream);
    for (int k = 0; k < command.optionCount; k++) {
        const CommandOption& o = command.options[k];
        char name[100], value[200], text[600];
        OptionWithValue(o, false, name, sizeof name);
        DescribeValue(OptionRules[o.id], o, value, sizeof value);
        if (o.defaultValue != nullptr)
            std::snprintf(text, sizeof text, "%s: %s (default %s)", o.meaning, value,
                          o.defaultValue);
        else if (o.defaultNote != nullptr)
            std::snprintf(text, sizeof text, "%s: %s (default: %s)", o.meaning, value,
                          o.defaultNote);
        else
            std::snprintf(text, sizeof text, "%s: %s", o.meaning, value);
        int at = std::fprintf(stream, "  %-*s", OptionIndent - 3, name);
        PrintWords(stream, text, at, OptionIndent);
        std::fputc('\n', stream);
    }
}

void ReportWrongUsage(const CommandRule* command, const char* format, ...) {
    std::fputs("korvane-cli: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    if (command != nullptr) {
        std::fprintf(stderr, "\nusage: korvane-cli %s%s", command->name,
                     command->optionCount > 0 ? " [OPTION]..." : "");
        for (int k = 0; k < FileCount(*command); k++)
            std::fprintf(stderr, " %s", command->files[k]);
        std::fprintf(stderr, "; see korvane-cli %s --help\n", command->name);
    } else
        std::fputs("\nusage: korvane-cli COMMAND [OPTION]... FILE...; see korvane-cli --help\n",
                   stderr);
}
