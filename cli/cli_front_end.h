// The command line's side of the engine's front-end functions: messages go
// to standard error, and the count of them decides the exit status.
#pragma once

// Exit statuses of every command.
constexpr int ExitDone = 0, ExitMessage = 1, ExitUsage = 2;

extern int MessagesShown; // messages printed since start

// Composes the message from format and one text (a path, or the message
// itself with "%s"), shows it and returns false.
bool Refuse(const char* format, const char* text);
