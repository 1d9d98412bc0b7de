// Reading numbers from text with defined results for every input, in the
// manner of the scanf conversions the readers and dialogs name: leading
// white space, an optional sign, then digits up to the first other character.
#pragma once

#include <cstdint>

// "%x": optional 0x/0X; the low 32 bits of the value, two's complement.
bool ScanHex(const char* text, int32_t* value);
// "%o": the low 32 bits of the value, two's complement.
bool ScanOctal(const char* text, int32_t* value);
// "%d": saturates at the limits of int32_t.
bool ScanDecimal(const char* text, int32_t* value);
// "%lf": a decimal real; overflow gives +-HUGE_VAL.
bool ScanReal(const char* text, double* value);
