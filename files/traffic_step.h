// The traffic step of a script: aircraft that fly and squitter, made into
// one entry per squitter through the engine's creation path.
//   {"traffic": {"startTime": 0, "duration": 60000000,
//    "receiver": {"lat": 52.3, "lon": 4.76, "alt": 0},
//    "level": {"dbm": -10, "atRange": 1.0},
//    "aircraft": [{"address": "4840D6", "lat": 52.45, "lon": 4.9, "alt": 35000}]}}
#pragma once

#include "files/json_value.h"

#include <string>

// Reads the step, then makes its entries, all or none: false after the
// message of a bad setting or of more squitters than the free room.
bool TrafficStep(const JsonValue& step, const std::string& where);
