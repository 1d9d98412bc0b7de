// Value limits and grids, random draws and stepping across a batch.
#include "model/variation.h"

#include "model/random_source.h"

#include <cmath>
#include <cstdint>

// Keeps values inside their limits and on their grids, draws random ones and steps them from one
// entry of a batch to the next. RoundToStep serves both the clamping and the uniform draws. The
// stepping functions change their argument in place and apply no limits themselves.
double RoundToStep(double x, double q) {
    double c = x / q;
    if (!std::isfinite(c))
        return 0.0;
    // The cast below truncates toward zero, so half a step is added away from zero first: -2.5
    // steps becomes -3.0 and gives -3, 2.4 becomes 2.9 and gives 2.
    c += c > 0 ? 0.5 : -0.5;
    // Beyond 2^62 steps every double is already on the grid of q.
    if (std::fabs(c) >= 4.6e18)
        return x;
    return q * static_cast<double>(static_cast<int64_t>(c));
}

// Upper limit first, then the lower; only a value inside is quantised. NaN
// fails both comparisons and so takes the lower limit.
static double Clamp(double x, double lower, double upper, double q) {
    if (x > upper)
        return upper;
    if (!(x >= lower))
        return lower;
    return RoundToStep(x, q);
}

double NormalizeLevel(double x) {
    return Clamp(x, MinLevel, MaxLevel, LevelGrid);
}
double NormalizeWidth(double x) {
    return Clamp(x, MinWidth, MaxWidth, TimeGrid);
}
double NormalizeTime(double x) {
    return Clamp(x, 0.0, MaxTime, TimeGrid);
}
double NormalizeLevelStep(double x) {
    return Clamp(x, 0.0, MaxLevel - MinLevel, LevelGrid);
}

double DrawUniform(double lower, double upper, double q) {
    uint64_t r = 0;
    for (int i = 0; i < 6; i++)
        r |= static_cast<uint64_t>(NextRandom() & 0xFF) << (8 * i);
    // Six bytes make 48 bits and the divisor is 2^48, so f stays below 1; rounding to the grid can
    // still return upper.
    double f = static_cast<double>(r) / 281474976710656.0;
    return RoundToStep(lower + (upper - lower) * f, q);
}

int DrawPreamble() {
    static const int Patterns[8] = {14, 13, 11, 7, 15, 15, 15, 15};
    return Patterns[NextRandom() & 7];
}

int DrawCode(int code, int mask) {
    return (code & ~mask) | (NextRandom() & mask);
}

int StepCode(int code, int mask, bool up) {
    bool done = false;
    // Counts through the masked bits alone, carrying past the others: with mask 5, stepping up
    // takes 0 to 1, 1 to 4, 4 to 5, and 5 wraps to 0.
    for (int b = 1; b < 4096 && !done; b <<= 1) {
        if (mask & b) {
            done = up ? (code & b) == 0 : (code & b) != 0;
            code ^= b;
        }
    }
    return code;
}

void StepValue(VariedValue* block) {
    if (block->mode == Increment)
        block->value += block->step;
    else if (block->mode == Decrement)
        block->value -= block->step;
}

void AdvanceStart(Entry* t) {
    VariedValue* s = &t->spacing;
    switch (s->mode) {
    case Fixed:
    case Delay:
        t->startTime += s->value;
        break;
    case Random:
        s->value = DrawUniform(s->min, s->max, TimeGrid);
        t->startTime += s->value;
        break;
    case Increment:
        // The spacing is applied before it is stepped: value 100 and step 10 move the start by
        // 100, then 110, then 120.
        t->startTime += s->value;
        s->value += s->step;
        break;
    case Decrement:
        t->startTime += s->value;
        s->value -= s->step;
        break;
    default:
        break;
    }
}
