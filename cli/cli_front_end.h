// The command line's side of the engine's front-end functions: messages go
// to standard error, and the count of them decides the exit status.
#pragma once

extern int MessagesShown; // messages printed since start
