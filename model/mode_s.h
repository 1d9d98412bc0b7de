// Mode S data strings: single digits, variation under a mask, the Mode S
// parity and the inversion of listed bits.
#pragma once

#include <cstdint>

int HexDigitValue(char c);
char HexDigitChar(int v);
void RandomiseUnderMask(char* data, const char* mask);
void StepUnderMask(char* data, const char* mask, bool up);
void ApplyModeSParity(char* data, int nbits);
void InvertListedBits(char* data, const uint8_t bits[8], int nbits);
