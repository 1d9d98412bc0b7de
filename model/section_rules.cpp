// The rules the configuration dialogs hold the sections of an entry to.
#include "model/section_rules.h"

#include "model/hex_string.h"
#include "model/variation.h"

// One pass over neighbouring pairs; true when it moved a number.
static bool BitListPass(uint8_t list[BitListSize]) {
    // The pass works in place: an empty place counts as larger than any number, so zeros drift
    // towards the end while smaller numbers move forward.
    bool moved = false;
    for (int p = 0; p + 1 < BitListSize; p++) {
        uint8_t& first = list[p];
        uint8_t& second = list[p + 1];
        if (second == 0)
            continue;
        if (first == 0 || second < first) {
            uint8_t t = first;
            first = second;
            second = t;
            moved = true;
        } else if (second == first) {
            // Clearing a repeat needs no moved flag: if a number follows the new hole, a later
            // pair of this same pass swaps it forward and sets the flag.
            second = 0;
        }
    }
    return moved;
}

void DropBitsAbove(uint8_t list[BitListSize], int highest) {
    for (int i = 0; i < BitListSize; i++)
        list[i] = BitNumberOrEmpty(list[i], highest);
}

void NormalizeBitList(uint8_t list[BitListSize], int highest) {
    DropBitsAbove(list, highest);
    // A list starting 5, 3, 5, 0 becomes 3, 5, 0, 0 in the first pass; the second moves nothing
    // and ends the loop.
    while (BitListPass(list)) {
    }
}

int32_t ClampPreamble(int32_t preamble) {
    // Negative values go to 15 too, not to the nearer bound 0.
    return preamble < 0 || preamble > 15 ? 15 : preamble;
}

void HoldCodeMode(int32_t* mode) {
    // Negative modes (from a foreign file) count as out of range as well.
    if (*mode < Fixed || *mode > Decrement)
        *mode = Fixed;
}

int32_t ReduceCode(int32_t code) {
    // Higher bits are cut off rather than clamped: octal 10001 becomes 1.
    return code & 07777;
}

void HoldRangeMode(VariedValue* v, const RangeRule* rule) {
    if (v->mode < Fixed || v->mode > rule->lastMode)
        v->mode = Fixed;
}

static void OrderRandomRange(VariedValue* v, const RangeRule* rule, bool minimumWins) {
    v->min = rule->normalize(v->min);
    v->max = rule->normalize(v->max);
    // Compared only after both ends are normalised, so the stored pair is in order. With min -20
    // and max -30, minimumWins gives -20 for both, otherwise both become -30.
    if (v->max < v->min) {
        if (minimumWins)
            v->max = v->min;
        else
            v->min = v->max;
    }
}

void NormalizeRange(VariedValue* v, const RangeRule* rule, bool minimumWins) {
    if (v->mode == Fixed) {
        v->value = rule->normalize(v->value);
    } else if (v->mode == Random) {
        OrderRandomRange(v, rule, minimumWins);
    } else {
        v->value = rule->normalize(v->value);
        v->step = rule->normalizeStep(v->step);
    }
}

bool HoldMaximumDelay(VariedValue* v) {
    if (v->step < v->value)
        return false;
    // In Delay mode value is the spacing and step the maximum delay: spacing 10 with maximum 12
    // stores 9.975.
    v->step = NormalizeTime(v->value - TimeGrid);
    return true;
}

void StoreRange(VariedValue* v, const RangeRule* rule, bool minimumWins) {
    // The mode is settled first because it selects which fields are normalised and whether the
    // delay limit applies.
    HoldRangeMode(v, rule);
    NormalizeRange(v, rule, minimumWins);
    if (v->mode == Delay)
        HoldMaximumDelay(v);
}

// The parts both Mode S blocks share.
static void StoreModeSCommon(char* data, char* mask, int digits, int32_t* dataMode,
                             int32_t randomPreamble, int32_t* preamble) {
    HoldCodeMode(dataMode);
    NormalizeHexString(data, digits);
    NormalizeHexString(mask, digits);
    // A hidden preamble field is never written, so its value is kept.
    if (randomPreamble == 0)
        *preamble = ClampPreamble(*preamble);
}

void StoreModeS112(ModeS112Settings* s) {
    StoreModeSCommon(s->data, s->mask, ModeS112Digits, &s->dataMode, s->randomPreamble,
                     &s->preamble);
    // Each list is put in order on its own, so a bit number may stand in both.
    NormalizeBitList(s->droppedBits, ModeS112Bits);
    NormalizeBitList(s->invertedBits, ModeS112Bits);
}

void StoreModeS56(ModeS56Settings* s) {
    StoreModeSCommon(s->data, s->mask, ModeS56Digits, &s->dataMode, s->randomPreamble,
                     &s->preamble);
    NormalizeBitList(s->invertedBits, ModeS56Bits);
}

void StoreAtcrbs(Entry* e) {
    HoldCodeMode(&e->atcrbsMode);
    e->atcrbsCode = ReduceCode(e->atcrbsCode);
    e->atcrbsMask = ReduceCode(e->atcrbsMask);
}
