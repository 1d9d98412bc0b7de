// What the engine showed during the current call from Python.
#pragma once

#include <string>
#include <vector>

extern std::string PendingMessage;               // the first message shown since ForgetMessages
extern bool MessagePending;                      // a message was shown since ForgetMessages
extern std::vector<std::string> PendingWarnings; // the warnings shown since ForgetMessages

// Clears the pending message and warnings at the start of a call.
void ForgetMessages();
