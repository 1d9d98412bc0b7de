// Well-formed hex digit strings for Mode S data and masks.
#pragma once

// Makes buffer hold exactly n upper-case hex digits and a NUL (needs n + 1
// bytes): a-f become upper case, any other character and every place from
// the first NUL on become '0'.
void NormalizeHexString(char* buffer, int n);
