// Rewriting a hex digit string that is not well formed; the check that
// finds most strings well formed already is inline in the header.
#include "model/hex_string.h"

void RewriteHexString(char* buffer, int n) {
    bool ended = false;
    for (int i = 0; i < n; i++) {
        char c = buffer[i];
        if (c == '\0')
            ended = true;
        if (ended || !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            buffer[i] = '0';
        else if (c >= 'a')
            buffer[i] = static_cast<char>(c - 'a' + 'A');
    }
    buffer[n] = '\0';
}
