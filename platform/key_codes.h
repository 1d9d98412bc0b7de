// Virtual key codes of the program and Qt's keys, both ways.
#pragma once

// The virtual key of a Qt key, 0 when the program has no code for it.
int VirtualKeyOf(int qtKey);
// The Qt key of a virtual key; letters and digits share their codes.
int QtKeyOf(int virtualKey);
