// Normalising hex digit strings.
#include "model/hex_string.h"

#include <cstdint>
#include <cstring>

// Every byte of a 64-bit word set to b.
static constexpr uint64_t EveryByte(unsigned b) {
    return 0x0101010101010101ull * b;
}

// True when the 8 characters at p are all '0'-'9' or 'A'-'F'. Each byte is
// tested at once in its own lane: for a byte below 0x80, adding 0x80 - lo
// sets its top bit exactly when it is lo or above, and no carry crosses
// into the next byte.
static bool EightNormalDigits(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    uint64_t low = w & EveryByte(0x7F);
    uint64_t digit = (low + EveryByte(0x80 - '0')) & ~(low + EveryByte(0x80 - '9' - 1));
    uint64_t letter = (low + EveryByte(0x80 - 'A')) & ~(low + EveryByte(0x80 - 'F' - 1));
    return ((digit | letter) & ~w & EveryByte(0x80)) == EveryByte(0x80);
}

// True when the first n characters are upper-case hex digits already, as
// in nearly every loaded record: eight at a time, the last eight possibly
// overlapping, since every loaded record has four strings to check.
static bool AlreadyNormal(const char* buffer, int n) {
    if (n < 8)
        return false;
    for (int i = 0; i + 8 <= n; i += 8)
        if (!EightNormalDigits(buffer + i))
            return false;
    return EightNormalDigits(buffer + n - 8);
}

void NormalizeHexString(char* buffer, int n) {
    if (AlreadyNormal(buffer, n)) {
        buffer[n] = '\0';
        return;
    }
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
