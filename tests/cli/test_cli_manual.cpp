// The man page of korvane-cli against its usage text: the same commands, for
// each command the same options in its synopsis and in its option list, and
// each option with the value name and default of COMMAND --help. Both sides
// are parsed, so a command or option added to one and not the other shows.
#include "tests/cli/usage_text.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct ManualOption {
    std::string value; // the value name of its entry, without the underlines
    std::string text;  // the lines of its entry after the first, joined
};

struct ManualCommand {
    bool hasSynopsis = false;
    std::set<std::string> synopsis, listed; // options in the synopsis, in the list
    std::map<std::string, ManualOption> entries;
};

// The value name of an option entry "*--rate* _HZ_".
static std::string EntryValue(const std::string& text) {
    size_t begin = text.find('_'), end = text.rfind('_');
    return begin == std::string::npos || end == begin ? ""
                                                      : text.substr(begin + 1, end - begin - 1);
}

// The "## COMMAND" subsections of the COMMANDS section: the synopsis line
// "*korvane-cli COMMAND* ..." and the option entries, lines that start "*--".
static std::map<std::string, ManualCommand> ManualCommands(const std::string& source) {
    std::map<std::string, ManualCommand> commands;
    bool inCommands = false;
    ManualCommand* current = nullptr;
    ManualOption* entry = nullptr;
    std::string name;
    for (const std::string& line : Lines(source)) {
        if (line.rfind("# ", 0) == 0) {
            inCommands = line == "# COMMANDS";
            current = nullptr;
            entry = nullptr;
        } else if (inCommands && line.rfind("## ", 0) == 0) {
            name = line.substr(3);
            current = &commands[name];
            entry = nullptr;
        } else if (current != nullptr) {
            size_t indent = line.find_first_not_of('\t');
            std::string text = indent == std::string::npos ? "" : line.substr(indent);
            if (text.rfind("*korvane-cli " + name + "*", 0) == 0) {
                current->hasSynopsis = true;
                current->synopsis = Options(text);
            } else if (text.rfind("*--", 0) == 0) {
                std::set<std::string> options = Options(text);
                current->listed.insert(options.begin(), options.end());
                entry = options.empty() ? nullptr : &current->entries[*options.begin()];
                if (entry != nullptr)
                    entry->value = EntryValue(text);
            } else if (entry != nullptr && indent != std::string::npos && indent >= 2) {
                entry->text += " " + text;
            } else {
                entry = nullptr;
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

    int status;
    OptionSets usage = UsageOptions(CliOutputOf("--help", &status));
    EXPECT_EQ(status, 0);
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
        for (const auto& [option, help] :
             CommandHelpOptions(CliOutputOf(command + " --help", &status))) {
            auto listed = m.entries.find(option);
            if (listed == m.entries.end())
                continue; // the option lists above say so
            EXPECT_EQ(listed->second.value, help.value) << command << " " << option;
            if (!help.defaults.empty()) {
                EXPECT_NE(listed->second.text.find("default " + help.defaults), std::string::npos)
                    << command << " " << option << ": the man page does not say (default "
                    << help.defaults << ")";
            }
        }
        EXPECT_EQ(status, 0) << command << " --help";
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

} // namespace
