// The settings the traffic and radar steps share: their time span, the
// site on the ground, the level law and the aircraft, read with messages
// that name the step and the key ("steps[0].traffic.aircraft[1].alt: 60000
// is above 50175 ft").
#pragma once

#include "files/json_value.h"
#include "model/aircraft.h"
#include "model/entry.h"
#include "model/level_law.h"
#include "model/traffic.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// startTime and duration (us): both needed, the end at most the last start
// time of the program.
bool ReadTimeSpan(const JsonValue& step, const std::string& where, double* start, double* duration);

// An object {"lat", "lon", "alt"} at key: degrees, and feet (0 when not
// given).
bool ReadSite(const JsonValue& step, const char* key, const std::string& where, SitePosition* site);

// The object {"dbm", "atRange"} at "level".
bool ReadLevelLaw(const JsonValue& step, const std::string& where, LevelLaw* law);

// The two steps read the same aircraft objects; the traffic step needs
// every address, the radar step every squawk.
enum AircraftStep { TrafficAircraft, RadarAircraft };

// The array at "aircraft": each aircraft's definition with its defaults
// (callsign the address, category A0, track, speed and vertical rate 0, all
// squitters, Mode S when it has an address).
bool ReadAircraftList(const JsonValue& step, const std::string& where, AircraftStep kind,
                      std::vector<Aircraft>* out);

// Makes a step's entries (make appends at most the room it is given to out
// and returns how many it would make) and creates them, all or none: false
// after "WHERE: 41234 squitters do not fit in the 35880 free entries", with
// what naming them, or before making any when the aircraft positions the
// step works out are more than MostStepPositions.
bool CreateStepEntries(const std::string& where, const char* what, double positions,
                       const std::function<long(size_t room, std::vector<Entry>* out)>& make);
