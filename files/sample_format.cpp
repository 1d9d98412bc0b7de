// Rendered samples as bytes: scaling, rounding and clipping of each
// component, and the byte layout of each format.
#include "files/sample_format.h"

#include <cstring>

bool SampleFormatNamed(const char* name, SampleFormat* format) {
    static const struct {
        const char* name;
        SampleFormat format;
    } Names[] = {{"uc8", Uc8}, {"sc8", Sc8}, {"sc16", Sc16}};
    for (const auto& n : Names)
        if (std::strcmp(n.name, name) == 0) {
            *format = n.format;
            return true;
        }
    return false;
}

int SampleBytes(SampleFormat format) {
    return format == Sc16 ? 4 : 2;
}

static bool BeyondFullScale(double x) {
    return x > 1.0 || x < -1.0;
}

static double Clipped(double x) {
    return x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x);
}

// The code of x for a format of scale codes per full scale whose zero is at
// offset, as an unsigned value: offset + scale x rounded, halves upwards. The
// sum is never negative, so truncation is the rounding.
static unsigned Code(double x, double scale, double offset) {
    return static_cast<unsigned>(offset + scale * Clipped(x) + 0.5);
}

long EncodeSamples(SampleFormat format, const double* i, const double* q, int count,
                   unsigned char* out) {
    long clipped = 0;
    for (int k = 0; k < count; k++)
        clipped += BeyondFullScale(i[k]) || BeyondFullScale(q[k]);
    // Signed codes are written with their zero at 128 (or 32768), which the
    // low byte of the two's complement takes away again.
    switch (format) {
    case Uc8:
        for (int k = 0; k < count; k++) {
            out[2 * k] = static_cast<unsigned char>(Code(i[k], 127.5, 127.5));
            out[2 * k + 1] = static_cast<unsigned char>(Code(q[k], 127.5, 127.5));
        }
        break;
    case Sc8:
        for (int k = 0; k < count; k++) {
            out[2 * k] = static_cast<unsigned char>(Code(i[k], 127.0, 128.0) - 128);
            out[2 * k + 1] = static_cast<unsigned char>(Code(q[k], 127.0, 128.0) - 128);
        }
        break;
    case Sc16:
        for (int k = 0; k < count; k++) {
            unsigned ci = Code(i[k], 32767.0, 32768.0) - 32768;
            unsigned cq = Code(q[k], 32767.0, 32768.0) - 32768;
            out[4 * k] = static_cast<unsigned char>(ci & 0xFF);
            out[4 * k + 1] = static_cast<unsigned char>((ci >> 8) & 0xFF);
            out[4 * k + 2] = static_cast<unsigned char>(cq & 0xFF);
            out[4 * k + 3] = static_cast<unsigned char>((cq >> 8) & 0xFF);
        }
        break;
    }
    return clipped;
}
