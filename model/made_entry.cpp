// Entries made from the start-up template (DefaultEntry), one per reply.
#include "model/made_entry.h"

#include "model/entry_table.h"

#include <cstring>

namespace {

Entry Plain(int type, double level, double start) {
    Entry e = Korvane.DefaultEntry;
    e.type = type;
    e.batchCount = 1;
    e.amplitude.value = level;
    e.startTime = start;
    return e;
}

} // namespace

Entry ModeSEntry(const char* data, double level, double start) {
    // Any length other than 28 takes the 56-bit path, which copies 15 bytes regardless, so data
    // must hold 14 digits and a NUL there.
    bool long112 = std::strlen(data) == 28;
    Entry e = Plain(long112 ? ModeS112 : ModeS56, level, start);
    ModeS112Settings& l = e.modeS112;
    ModeS56Settings& s = e.modeS56;
    if (long112) {
        std::memcpy(l.data, data, 29);
        // With this set, ModeSDigitsSent XORs the computed parity into the last six digits.
        l.calcChecksum = 1;
    } else {
        std::memcpy(s.data, data, 15);
        s.calcChecksum = 1;
    }
    return e;
}

Entry AtcrbsEntry(int code, double level, double start) {
    Entry e = Plain(Atcrbs, level, start);
    // Keeps the low 12 bits, so 4096 + 83 becomes 83.
    e.atcrbsCode = code & 4095;
    return e;
}
