// A scenario script: what a user does in the GUI, written down as JSON
// steps, each run through the engine operation its GUI command runs.
//   {"seed": 7, "chassis": 2, "steps": [{"template": {...}}, {"start": 1000},
//    {"create": 20}, {"move": {"entry": 3, "to": 12000}},
//    {"delete": {"from": 1, "to": 2}}]}
#pragma once

#include "files/json_value.h"

#include <cstdint>
#include <string>

struct Script {
    JsonValue steps; // the array of steps
    bool seedGiven;
    uint32_t seed; // of the random generator, when given
    int chassis;   // 1..MaxChassis, 0 when not given
};

// Reads and checks the script's outer object; false after its message
// ("Unable to open file: \n %s", or "Bad Script: " with where and what);
// path "-" reads standard input.
bool LoadScript(const char* path, Script* script);

// The same for a script's text.
bool ReadScriptText(std::string text, Script* script);

// The chassis of a run: those given (nonzero), else the script's, else 1.
int ScriptChassis(const Script* script, int given);

// The seed of a run: the one given, else the script's, else the time, which
// is then warned of ("seed N"), so that the run can be repeated.
uint32_t ScriptSeed(const Script* script, bool seedGiven, uint32_t seed);

// Runs the steps in order on the model as it stands; false after the
// message that names the first step that does not fit. Values held to
// their limits are warned of on standard error.
bool RunScriptSteps(const Script* script);
