// The front-end functions for the engine's test programs: messages are
// recorded instead of shown, scrolling only remembers its target.
#pragma once

#include <string>
#include <vector>

extern std::vector<std::string> ShownMessages; // every MessageText shown, in order
extern std::vector<std::string> ShownWarnings; // every warning shown, in order
extern std::vector<int> ScrollTargets;         // every ScrollToRecord index, in order

// Empties the records.
void ClearFrontEndRecords();
