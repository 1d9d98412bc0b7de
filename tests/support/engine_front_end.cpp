// Front-end functions for the engine's test programs and benchmark.
#include "tests/support/engine_front_end.h"

#include "model/front_end.h"

// Front-end calls append to these global lists, which keep growing from test to test until
// ClearFrontEndRecords empties them.
std::vector<std::string> ShownMessages;
std::vector<std::string> ShownWarnings;
std::vector<int> ScrollTargets;

void ClearFrontEndRecords() {
    ShownMessages.clear();
    ShownWarnings.clear();
    ScrollTargets.clear();
}

void ShowMessage(Window*) {
    // Stores a copy, so a later change to MessageText leaves this record as it was.
    ShownMessages.emplace_back(Korvane.MessageText);
}

void ShowWarning(const char* text) {
    ShownWarnings.push_back(text);
}

int ScrollToRecord(int index) {
    ScrollTargets.push_back(index);
    return 0;
}

void ListCleared() {}
