// The command line's side of the engine's front-end functions: each message
// goes to standard error on one line, "korvane-cli: FILE: text", and the
// count of them decides the exit status.
#pragma once

// Exit statuses of every command.
constexpr int ExitDone = 0, ExitMessage = 1, ExitUsage = 2;

extern int MessagesShown; // messages printed since start

// The file the messages from now on are about, as its path was given (or
// "standard input", "standard output"); nullptr for none.
void MessagesAbout(const char* file);

// Text that the next message shown goes on with, after "; " (a hint the
// engine's text does not give); nullptr for none. Used once.
void AddToNextMessage(const char* text);

// Composes the message from format and one text (a path, or the message
// itself with "%s"), shows it and returns false.
bool Refuse(const char* format, const char* text);

// Prints a warning that is no failure, "korvane-cli: FILE: " and the text.
void Warn(const char* format, ...) __attribute__((format(printf, 1, 2)));
