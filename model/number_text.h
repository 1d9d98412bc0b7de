// Reading numbers from text with defined results for every input, in the
// manner of the scanf conversions the readers and dialogs name: leading
// white space, an optional sign, then digits up to the first other character;
// and the one fixed-decimal text the tables and the picture write.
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

// Longest text FixedText writes: a sign, 19 digits and the point.
constexpr int FixedTextSize = 21; // bytes

// Writes value with decimals (0 to 18) places, the last rounded (halves away
// from zero), as "%.*f" writes it except that a value that rounds to zero
// has no sign; not terminated. The caller keeps value * 10^decimals within
// the range of long long. Returns where the text ends.
char* FixedText(char* out, double value, int decimals);
