// Reading korvane-cli's own texts back: the usage lines of --help (each
// command and the options of its synopsis) and the option lines of
// COMMAND --help (value name, what it takes and its default), so that the
// suites can hold the man page and the parser to the option table.
#pragma once

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using OptionSets = std::map<std::string, std::set<std::string>>;

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// The words that begin "--" and a letter.
inline std::set<std::string> Options(const std::string& text) {
    std::set<std::string> found;
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        size_t end = at + 2;
        while (end < text.size() && (IsLower(text[end]) || (end > at + 2 && text[end] == '-')))
            end++;
        if (end > at + 2)
            found.insert(text.substr(at, end - at));
    }
    return found;
}

// The command named after "korvane-cli " in a line, empty when there is none.
inline std::string UsageCommand(const std::string& line) {
    size_t at = line.find("korvane-cli ");
    if (at == std::string::npos)
        return "";
    size_t begin = at + 12, end = begin;
    while (end < line.size() && IsLower(line[end]))
        end++;
    return line.substr(begin, end - begin);
}

// An indented line that goes on with a usage: "[...]" or the file names.
inline bool ContinuesUsage(const std::string& line) {
    size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && first > 0 &&
           (line[first] == '[' || (line[first] >= 'A' && line[first] <= 'Z'));
}

// What korvane-cli printed on standard output for the arguments; *status
// is pclose's answer, 0 when it exited with 0.
inline std::string CliOutputOf(const std::string& arguments, int* status) {
    std::string text;
    FILE* pipe = popen(("'" KORVANE_CLI "' " + arguments).c_str(), "r");
    *status = -1;
    if (pipe == nullptr)
        return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    *status = pclose(pipe);
    return text;
}

// The usage lines "korvane-cli COMMAND [options] FILES", each with the
// indented lines that go on after it.
inline OptionSets UsageOptions(const std::string& help) {
    OptionSets commands;
    std::string* current = nullptr;
    std::map<std::string, std::string> usageText;
    for (const std::string& line : Lines(help)) {
        std::string command = UsageCommand(line);
        if (!command.empty())
            current = &usageText[command];
        else if (!ContinuesUsage(line))
            current = nullptr;
        if (current != nullptr)
            *current += line + "\n";
    }
    for (const auto& [command, text] : usageText)
        commands[command] = Options(text);
    return commands;
}

struct HelpOption {
    std::string value;    // what the help calls its value
    std::string text;     // its meaning, range and default, on one line
    std::string defaults; // the value after "(default ", empty when none is a value
};

// The option lines of "COMMAND --help": "  --name VALUE  meaning..." and the
// lines indented further that go on with its text.
inline std::map<std::string, HelpOption> CommandHelpOptions(const std::string& help) {
    std::map<std::string, HelpOption> options;
    HelpOption* current = nullptr;
    for (const std::string& line : Lines(help)) {
        if (line.rfind("  --", 0) == 0) {
            std::istringstream words(line);
            std::string name;
            words >> name;
            current = &options[name];
            words >> current->value;
            std::getline(words, current->text);
        } else if (current != nullptr && line.rfind("      ", 0) == 0) {
            current->text += line.substr(line.find_first_not_of(' ') - 1);
        } else {
            current = nullptr;
        }
    }
    for (auto& entry : options) {
        HelpOption& o = entry.second;
        size_t at = o.text.find("(default ");
        if (at != std::string::npos)
            o.defaults = o.text.substr(at + 9, o.text.find(')', at) - at - 9);
    }
    return options;
}
