// The command line's side of the engine's front-end functions: each message
// goes to standard error on one line, "korvane-cli: FILE: text", and the
// count of them decides the exit status.
#pragma once

#include "model/refuse.h" // Refuse, which every command's messages go through

// Exit statuses of every command.
constexpr int ExitDone = 0, ExitMessage = 1, ExitUsage = 2;

extern int MessagesShown; // messages printed since start

// The file the messages from now on are about, as its path was given (or
// "standard input", "standard output"); nullptr for none.
void MessagesAbout(const char* file);

// Text that the next message shown goes on with, after "; " (a hint the
// engine's text does not give); nullptr for none. Used once.
void AddToNextMessage(const char* text);

// Prints a warning that is no failure, "korvane-cli: FILE: " and the text.
void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
