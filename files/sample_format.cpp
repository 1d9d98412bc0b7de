// Rendered samples as bytes: scaling, rounding and clipping of each
// component, and the byte layout of each format.
#include "files/sample_format.h"

#include <algorithm>
#include <cmath>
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

// Codes per full scale and the code of zero plus one half, offset so that
// every code is at least 0: then truncation rounds halves upwards. zero is
// subtracted to give the two's complement code.
struct Scaling {
    double scale, bias;
    int zero;
};

static Scaling ScalingOf(SampleFormat format) {
    switch (format) {
    case Uc8:
        return {127.5, 128.0, 0};
    case Sc8:
        return {127.0, 128.5, 128};
    default:
        return {32767.0, 32768.5, 32768};
    }
}

// The largest magnitude of any component: most blocks stay within full
// scale and need neither the count nor the limits.
static double Peak(const double* i, const double* q, int count) {
    double pi = 0.0, pq = 0.0;
    for (int k = 0; k < count; k++) {
        pi = std::max(pi, std::fabs(i[k]));
        pq = std::max(pq, std::fabs(q[k]));
    }
    return std::max(pi, pq);
}

static long CountClipped(const double* i, const double* q, int count) {
    long clipped = 0;
    for (int k = 0; k < count; k++)
        clipped += (i[k] > 1.0) | (i[k] < -1.0) | (q[k] > 1.0) | (q[k] < -1.0);
    return clipped;
}

// Writes the codes of x, one every stride bytes, little-endian in the given
// number of bytes; with limit, components beyond full scale are clipped.
static void PutCodes(Scaling s, const double* x, int count, bool limit, int bytes, int stride,
                     unsigned char* out) {
    for (int k = 0; k < count; k++) {
        double v = limit ? std::min(std::max(x[k], -1.0), 1.0) : x[k];
        int code = static_cast<int>(s.bias + s.scale * v) - s.zero;
        out[k * stride] = static_cast<unsigned char>(code);
        if (bytes == 2)
            out[k * stride + 1] = static_cast<unsigned char>(code >> 8);
    }
}

long EncodeSamples(SampleFormat format, const double* i, const double* q, int count,
                   unsigned char* out) {
    bool limit = Peak(i, q, count) > 1.0;
    Scaling s = ScalingOf(format);
    int bytes = SampleBytes(format) / 2; // of one component
    PutCodes(s, i, count, limit, bytes, 2 * bytes, out);
    PutCodes(s, q, count, limit, bytes, 2 * bytes, out + bytes);
    return limit ? CountClipped(i, q, count) : 0;
}
