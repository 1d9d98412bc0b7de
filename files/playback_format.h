// Encoding helpers of the playback file: the type word, its amplitude bits
// and the pulse width.
#pragma once

#include "model/entry.h"

#include <cstdint>

int AmplitudeBits(double dBm); // bits 12..4 of the type word
int TypeWord(const Entry* e);  // type code, amplitude and preamble nibble
double DecodeAmplitude(int32_t word);
// width.value in units of 0.025 us, rounded; 0 .. 0xFFFFFFF for any double.
long PulseWidthUnits(const Entry* e);
