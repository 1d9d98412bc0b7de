// The radar step of a script: a rotating interrogator and the replies of
// the aircraft in its beam, one entry per reply through the engine's
// creation path.
//   {"radar": {"startTime": 0, "duration": 9600000,
//    "site": {"lat": 52.3, "lon": 4.76, "alt": 0}, "rotation": 4.8, "northAt": 0,
//    "beamwidth": 2.4, "prf": 250, "modes": ["A", "C", "S11", "S4", "S5"],
//    "level": {"dbm": -10, "atRange": 1.0},
//    "aircraft": [{"squawk": "7000", "lat": 52.0, "lon": 4.7, "alt": 3500}]}}
#pragma once

#include "files/json_value.h"

#include <string>

// Reads the step, then makes its replies, all or none: false after the
// message of a bad setting or of more replies than the free room.
bool RadarStep(const JsonValue& step, const std::string& where);
