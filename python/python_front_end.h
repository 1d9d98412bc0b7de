// What the engine showed during the current call from Python.
#pragma once

#include <string>

extern std::string PendingMessage; // the first message shown since ForgetMessages
extern bool MessagePending;        // a message was shown since ForgetMessages

// Clears the pending message at the start of a call.
void ForgetMessages();
