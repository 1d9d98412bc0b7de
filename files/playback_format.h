// Encoding helpers of the playback file: the type word and its amplitude bits.
#pragma once

#include "model/entry.h"

#include <cstdint>

int AmplitudeBits(double dBm); // bits 12..4 of the type word
int TypeWord(const Entry* e);  // type code, amplitude and preamble nibble
double DecodeAmplitude(int32_t word);
