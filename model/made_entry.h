// The entries the traffic and radar steps make: each built from the
// start-up template with only its type, reply, level and start set, so that
// every other setting is the program's default and nothing varies.
#pragma once

#include "model/entry.h"

// A Mode S entry of 28 or 14 hex digits (ModeS112 or ModeS56) whose parity
// the program computes; level in dBm, start in us.
Entry ModeSEntry(const char* data, double level, double start);

// An ATCRBS entry with the 12-bit reply code.
Entry AtcrbsEntry(int code, double level, double start);
