// Mode S message bits: bit 1 is the most significant bit of byte 0.
#include "model/message_bits.h"

#include "model/mode_s.h"

MessageBits EmptyMessage() {
    return MessageBits{{}, 0};
}

void PutBits(MessageBits* m, uint32_t value, int count) {
    for (int i = count - 1; i >= 0 && m->used < 112; i--, m->used++)
        if ((value >> i) & 1)
            m->bytes[m->used / 8] |= static_cast<uint8_t>(0x80 >> (m->used % 8));
}

void MessageHex(const MessageBits& m, char* out) {
    int digits = m.used / 4;
    for (int i = 0; i < digits; i++)
        out[i] = HexDigitChar(i % 2 == 0 ? m.bytes[i / 2] >> 4 : m.bytes[i / 2] & 15);
    out[digits] = '\0';
}
