// The Chassis > Number command: how many playback chassis the user has.
#pragma once

struct Window;

// Asks for the number of chassis; 1 when ChassisAvailable was set (1 to 3), else 0.
int ChassisCount(Window* owner);
