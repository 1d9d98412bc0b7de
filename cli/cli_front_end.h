// The command line's side of the engine's front-end functions: messages go
// to standard error, and the count of them decides the exit status.
#pragma once

extern int MessagesShown; // messages printed since start

// Composes the message from format and one text (a path, or the message
// itself with "%s"), shows it and returns false.
bool Refuse(const char* format, const char* text);
