// Building a Mode S message field by field, most significant bit first, and
// writing it as the hex digits of an entry's data.
#pragma once

#include <cstdint>

struct MessageBits {
    uint8_t bytes[14]; // up to 112 bits
    int used;          // bits put so far
};

MessageBits EmptyMessage();

// Puts the low count bits of value (count 1..32) after the bits so far.
void PutBits(MessageBits* m, uint32_t value, int count);

// The bits so far as upper-case hex digits, NUL-terminated (used / 4 digits).
void MessageHex(const MessageBits& m, char* out);
