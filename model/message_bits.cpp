// Mode S message bits: bit 1 is the most significant bit of byte 0.
#include "model/message_bits.h"

MessageBits EmptyMessage() {
    return MessageBits{{}, 0};
}

void PutBits(MessageBits* m, uint32_t value, int count) {
    // A byte's worth at a time: the part of value that fills the current
    // byte's free bits.
    if (count > 112 - m->used) { // what would pass the 112th bit is dropped
        value >>= count - (112 - m->used);
        count = 112 - m->used;
    }
    while (count > 0) {
        int free = 8 - m->used % 8;
        int n = count < free ? count : free;
        uint32_t part = (value >> (count - n)) & ((1u << n) - 1);
        m->bytes[m->used / 8] |= static_cast<uint8_t>(part << (free - n));
        m->used += n;
        count -= n;
    }
}

void MessageHex(const MessageBits& m, char* out) {
    static const char Digits[] = "0123456789ABCDEF";
    int digits = m.used / 4;
    for (int i = 0; i < digits; i++)
        out[i] = Digits[i % 2 == 0 ? m.bytes[i / 2] >> 4 : m.bytes[i / 2] & 15];
    out[digits] = '\0';
}
