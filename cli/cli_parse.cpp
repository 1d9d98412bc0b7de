// Reading a command line with getopt_long, from the command's rows of the
// option table; every value through ReadNumber or the command's word list.
#include "cli/cli_parse.h"

#include "cli/cli_help.h"

#include <getopt.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

constexpr int FirstOptionCode = 1000;          // getopt_long's code of a command's first option row
constexpr int MaxOptionRows = OptionCount + 2; // every option, --help and the end row

static bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Moves p past a run of digits; how many there were.
static int SkipDigits(const char** p) {
    int n = 0;
    while (IsDigit(**p))
        (*p)++, n++;
    return n;
}

bool ReadNumber(const char* text, double* value) {
    const char* p = text;
    if (*p == '+' || *p == '-')
        p++;
    int digits = SkipDigits(&p);
    if (*p == '.') {
        p++;
        digits += SkipDigits(&p);
    }
    if (digits == 0)
        return false;
    if (*p == 'e' || *p == 'E') {
        p++;
        if (*p == '+' || *p == '-')
            p++;
        if (SkipDigits(&p) == 0)
            return false;
    }
    if (*p != '\0')
        return false;
    double v = std::strtod(text, nullptr);
    if (!std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// The words of a list "a|b|c" as "a, b or c".
static void DescribeWords(const char* words, char* out, size_t size) {
    size_t n = 0;
    out[0] = '\0';
    for (const char* p = words; *p != '\0' && n + 1 < size;) {
        const char* bar = std::strchr(p, '|');
        size_t length = bar != nullptr ? static_cast<size_t>(bar - p) : std::strlen(p);
        const char* before = p == words ? "" : bar != nullptr ? ", " : " or ";
        int w = std::snprintf(out + n, size - n, "%s%.*s", before, static_cast<int>(length), p);
        n += w > 0 ? static_cast<size_t>(w) : 0;
        p += bar != nullptr ? length + 1 : length;
    }
}

void DescribeValue(const OptionRule& rule, const CommandOption& option, char* out, size_t size) {
    bool unit = rule.unit[0] != '\0';
    if (rule.kind == WordValue)
        DescribeWords(option.words, out, size);
    else if (rule.kind == FileValue)
        std::snprintf(out, size, "a file name");
    else if (rule.kind == WholeValue)
        std::snprintf(out, size, "a whole number %s%s%sfrom %.15g to %.15g", unit ? "of " : "",
                      rule.unit, unit ? " " : "", rule.low, rule.high);
    else if (unit)
        std::snprintf(out, size, "%.15g to %.15g %s", rule.low, rule.high, rule.unit);
    else
        std::snprintf(out, size, "a number from %.15g to %.15g", rule.low, rule.high);
}

// True when word is one of the words of the list "a|b|c".
static bool IsListedWord(const char* words, const char* word) {
    size_t length = std::strlen(word);
    for (const char* p = words; p != nullptr; p = std::strchr(p, '|'), p = p ? p + 1 : p) {
        if (std::strncmp(p, word, length) == 0 && (p[length] == '|' || p[length] == '\0'))
            return length > 0;
    }
    return false;
}

// Takes text as the value of the command's option; false when it is none.
static bool TakeValue(const CommandOption& o, const char* text, CommandLine* c) {
    const OptionRule& rule = OptionRules[o.id];
    if (rule.kind == WordValue || rule.kind == FileValue) {
        if (rule.kind == WordValue ? !IsListedWord(o.words, text) : text[0] == '\0')
            return false;
        c->word[o.id] = text;
    } else {
        double v;
        if (!ReadNumber(text, &v) || !(v >= rule.low && v <= rule.high) ||
            (rule.kind == WholeValue && v != std::floor(v)))
            return false;
        c->number[o.id] = v;
    }
    c->set[o.id] = true;
    return true;
}

// A value as the messages show it: in quotes when it is empty or has a blank.
static void ShowValue(const char* text, char* out, size_t size) {
    bool quote = text[0] == '\0' || std::strpbrk(text, " \t\n") != nullptr;
    std::snprintf(out, size, quote ? "'%s'" : "%s", text);
}

static ParseOutcome RefuseValue(const CommandRule& command, const CommandOption& o,
                                const char* text) {
    char expected[200], shown[300];
    DescribeValue(OptionRules[o.id], o, expected, sizeof expected);
    ShowValue(text, shown, sizeof shown);
    ReportWrongUsage(&command, "--%s %s: expected %s", OptionRules[o.id].name, shown, expected);
    return WrongUsage;
}

// getopt_long's rows for the command's options and --help.
static void LongOptions(const CommandRule& command, option (&rows)[MaxOptionRows]) {
    int n = 0;
    for (; n < command.optionCount; n++)
        rows[n] = {OptionRules[command.options[n].id].name, required_argument, nullptr,
                   FirstOptionCode + n};
    rows[n++] = {"help", no_argument, nullptr, 'h'};
    rows[n] = {nullptr, 0, nullptr, 0};
}

// The files, their count checked; then the defaults of the options not given.
static ParseOutcome TakeFiles(const CommandRule& command, int count, char** args, CommandLine* c) {
    int files = count - optind, wanted = FileCount(command);
    if (files != wanted) {
        char names[100] = "";
        for (int k = 0; k < wanted; k++)
            std::snprintf(names + std::strlen(names), sizeof names - std::strlen(names), "%s%s",
                          k > 0 ? " " : "", command.files[k]);
        ReportWrongUsage(&command, "%s: expected %d file%s (%s), not %d", command.name, wanted,
                         wanted == 1 ? "" : "s", names, files);
        return WrongUsage;
    }
    for (int k = 0; k < files; k++)
        c->files[k] = args[optind + k];
    for (int k = 0; k < command.optionCount; k++) {
        const CommandOption& o = command.options[k];
        if (!c->given[o.id] && o.defaultValue != nullptr && !TakeValue(o, o.defaultValue, c))
            std::abort(); // a default outside its own rule is a fault of the table
    }
    return ParsedCommand;
}

ParseOutcome ParseCommandLine(const CommandRule& command, int count, char** args, CommandLine* c) {
    *c = {};
    c->command = &command;
    option rows[MaxOptionRows];
    LongOptions(command, rows);
    opterr = 0;
    optind = 0; // a fresh scan (glibc)
    for (int code; (code = getopt_long(count, args, ":h", rows, nullptr)) != -1;) {
        if (code == 'h')
            return HelpAsked;
        if (code == '?') {
            char shortOption[3] = {'-', static_cast<char>(optopt), '\0'};
            ReportWrongUsage(&command, "%s: not an option of %s",
                             optopt != 0 ? shortOption : args[optind - 1], command.name);
            return WrongUsage;
        }
        if (code == ':') {
            int row = optopt - FirstOptionCode;
            char expected[200];
            DescribeValue(OptionRules[command.options[row].id], command.options[row], expected,
                          sizeof expected);
            ReportWrongUsage(&command, "--%s: expected a value, %s",
                             OptionRules[command.options[row].id].name, expected);
            return WrongUsage;
        }
        const CommandOption& o = command.options[code - FirstOptionCode];
        if (!TakeValue(o, optarg, c))
            return RefuseValue(command, o, optarg);
        c->given[o.id] = true;
    }
    return TakeFiles(command, count, args, c);
}
