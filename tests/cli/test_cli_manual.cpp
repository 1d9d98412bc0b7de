// The man page of korvane-cli against its usage text: the same commands, and
// for each command the same options in its synopsis and in its option list.
// Both sides are parsed, so a command added to one and not the other shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using OptionSets = std::map<std::string, std::set<std::string>>;

static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

static bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// The words that begin "--" and a letter.
static std::set<std::string> Options(const std::string& text) {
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
static std::string UsageCommand(const std::string& line) {
    size_t at = line.find("korvane-cli ");
    if (at == std::string::npos)
        return "";
    size_t begin = at + 12, end = begin;
    while (end < line.size() && IsLower(line[end]))
        end++;
    return line.substr(begin, end - begin);
}

// An indented line that goes on with "[...]".
static bool ContinuesUsage(const std::string& line) {
    size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && first > 0 && line[first] == '[';
}

static std::string HelpText() {
    std::string text;
    FILE* pipe = popen("'" KORVANE_CLI "' --help", "r");
    if (pipe == nullptr)
        return text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    return text;
}

// The usage lines "korvane-cli COMMAND [options] FILES", each with the
// indented lines that go on with more "[...]" after it.
static OptionSets UsageOptions(const std::string& help) {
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

struct ManualCommand {
    bool hasSynopsis = false;
    std::set<std::string> synopsis, listed; // options in the synopsis, in the list
};

// The "## COMMAND" subsections of the COMMANDS section: the synopsis line
// "*korvane-cli COMMAND* ..." and the option entries, lines that start "*--".
static std::map<std::string, ManualCommand> ManualCommands(const std::string& source) {
    std::map<std::string, ManualCommand> commands;
    bool inCommands = false;
    ManualCommand* current = nullptr;
    std::string name;
    for (const std::string& line : Lines(source)) {
        if (line.rfind("# ", 0) == 0) {
            inCommands = line == "# COMMANDS";
            current = nullptr;
        } else if (inCommands && line.rfind("## ", 0) == 0) {
            name = line.substr(3);
            current = &commands[name];
        } else if (current != nullptr) {
            size_t indent = line.find_first_not_of('\t');
            std::string text = indent == std::string::npos ? "" : line.substr(indent);
            if (text.rfind("*korvane-cli " + name + "*", 0) == 0) {
                current->hasSynopsis = true;
                current->synopsis = Options(text);
            } else if (text.rfind("*--", 0) == 0) {
                std::set<std::string> options = Options(text);
                current->listed.insert(options.begin(), options.end());
            }
        }
    }
    return commands;
}

static std::string Joined(const std::set<std::string>& options) {
    std::string text;
    for (const std::string& o : options)
        text += (text.empty() ? "" : " ") + o;
    return "{" + text + "}";
}

TEST(CliManual, CommandsAndOptionsMatchTheUsage) {
    std::ifstream page(KORVANE_CLI_MANUAL);
    ASSERT_TRUE(page.good()) << KORVANE_CLI_MANUAL;
    std::stringstream source;
    source << page.rdbuf();

    OptionSets usage = UsageOptions(HelpText());
    std::map<std::string, ManualCommand> manual = ManualCommands(source.str());
    ASSERT_FALSE(usage.empty()) << "no usage line found in --help";

    for (const auto& [command, options] : usage) {
        auto found = manual.find(command);
        if (found == manual.end()) {
            ADD_FAILURE() << "the man page has no section for " << command;
            continue;
        }
        const ManualCommand& m = found->second;
        EXPECT_TRUE(m.hasSynopsis) << command << ": no synopsis line";
        EXPECT_EQ(Joined(m.synopsis), Joined(options)) << command << ": synopsis";
        EXPECT_EQ(Joined(m.listed), Joined(options)) << command << ": option list";
    }
    for (const auto& entry : manual)
        EXPECT_EQ(usage.count(entry.first), 1u)
            << "the man page has a section for " << entry.first << ", the usage does not";
}

// Usage texts to come: a command's usage may go on over indented lines.
TEST(CliManual, UsageLinesGoOnOverIndentedBrackets) {
    OptionSets usage = UsageOptions("usage: korvane-cli render [--rate HZ] [--format K]\n"
                                    "                          [--seed N] INPUT OUTPUT\n"
                                    "       korvane-cli check FILE\n"
                                    "\n"
                                    "  render  play --loud the scenario\n");
    EXPECT_EQ(Joined(usage["render"]), "{--format --rate --seed}");
    EXPECT_EQ(Joined(usage["check"]), "{}");
    EXPECT_EQ(usage.size(), 2u);
}
