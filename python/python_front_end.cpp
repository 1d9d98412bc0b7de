// The front-end functions for the Python module: a message the engine shows
// is kept until the call that caused it returns, when the binding raises it
// as korvane.Error, and its warnings as Python warnings; there is no list to
// scroll or view to reset.
#include "python/python_front_end.h"

#include "model/front_end.h"

std::string PendingMessage;
bool MessagePending;
std::vector<std::string> PendingWarnings;

void ShowMessage(Window*) {
    // The first message of a call is the one that stopped it.
    if (!MessagePending)
        PendingMessage = Korvane.MessageText;
    MessagePending = true;
}

void ShowWarning(const char* text) {
    PendingWarnings.push_back(text);
}

int ScrollToRecord(int) {
    return 0;
}

void ListCleared() {}

void ForgetMessages() {
    PendingMessage.clear();
    MessagePending = false;
    PendingWarnings.clear();
}
