// Rendered samples as bytes: scaling, rounding and clipping of each
// component, and the byte layout of each format, in plain loops without
// branches, which the compiler turns into vector instructions.
#include "render/sample_format.h"

#include "render/vector_path.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
    return format == Cf32 ? 8 : format == Sc16 ? 4 : 2;
}

namespace {
// Codes per full scale and the code of zero plus one half, offset so that
// every code is at least 0: then truncation rounds halves upwards. zero is
// subtracted to give the two's complement code.
struct Scaling {
    double scale, bias;
    int zero;
};
} // namespace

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

// The code of a component, limited to full scale first when it may lie
// beyond (in the forms of the processors' min and max instructions).
template <bool Limited> static KORVANE_VECTOR_BODY int CodeOf(Scaling s, double x) {
    if (Limited)
        x = std::min(1.0, std::max(-1.0, x));
    return static_cast<int>(s.bias + s.scale * x) - s.zero;
}

template <bool Limited>
static KORVANE_VECTOR_BODY void EncodeCodes(Scaling s, int bytes, const double* i, const double* q,
                                            int count, unsigned char* out) {
    if (bytes == 2) {
        for (int k = 0; k < count; k++) {
            out[2 * k] = static_cast<unsigned char>(CodeOf<Limited>(s, i[k]));
            out[2 * k + 1] = static_cast<unsigned char>(CodeOf<Limited>(s, q[k]));
        }
    } else {
        for (int k = 0; k < count; k++) { // little-endian
            int codeI = CodeOf<Limited>(s, i[k]), codeQ = CodeOf<Limited>(s, q[k]);
            out[4 * k] = static_cast<unsigned char>(codeI);
            out[4 * k + 1] = static_cast<unsigned char>(codeI >> 8);
            out[4 * k + 2] = static_cast<unsigned char>(codeQ);
            out[4 * k + 3] = static_cast<unsigned char>(codeQ >> 8);
        }
    }
}

// The samples with a component beyond full scale.
static KORVANE_VECTOR_BODY long ClippedSamples(const double* i, const double* q, int count) {
    double clipped = 0.0; // a count, kept in a double for the vectoriser
    for (int k = 0; k < count; k++) {
        double largest = std::fabs(i[k]) > std::fabs(q[k]) ? std::fabs(i[k]) : std::fabs(q[k]);
        clipped = largest > 1.0 ? clipped + 1.0 : clipped;
    }
    return static_cast<long>(clipped);
}

static KORVANE_VECTOR_BODY long EncodeBody(Scaling s, int bytes, const double* i, const double* q,
                                           int count, double peak, unsigned char* out) {
    if (peak <= 1.0) {
        EncodeCodes<false>(s, bytes, i, q, count, out);
        return 0;
    }
    EncodeCodes<true>(s, bytes, i, q, count, out);
    return ClippedSamples(i, q, count);
}

KORVANE_AVX2_CLONE static long EncodeAvx2(Scaling s, int bytes, const double* i, const double* q,
                                          int count, double peak, unsigned char* out) {
    return EncodeBody(s, bytes, i, q, count, peak, out);
}

static long EncodePortable(Scaling s, int bytes, const double* i, const double* q, int count,
                           double peak, unsigned char* out) {
    return EncodeBody(s, bytes, i, q, count, peak, out);
}

// Floats need neither codes nor limits.
static long EncodeFloats(const double* i, const double* q, int count, unsigned char* out) {
    for (int k = 0; k < count; k++) {
        float pair[2] = {static_cast<float>(i[k]), static_cast<float>(q[k])};
        std::memcpy(out + 8 * k, pair, sizeof pair);
    }
    return 0;
}

long EncodeSamples(SampleFormat format, const double* i, const double* q, int count, double peak,
                   unsigned char* out) {
    if (format == Cf32)
        return EncodeFloats(i, q, count, out);
    return (CurrentVectorPath() == Avx2Path ? EncodeAvx2 : EncodePortable)(
        ScalingOf(format), SampleBytes(format), i, q, count, peak, out);
}

// The signed code of the component at p.
static int CodeAt(SampleFormat format, const unsigned char* p) {
    switch (format) {
    case Uc8:
        return p[0];
    case Sc8:
        return static_cast<signed char>(p[0]);
    default:
        return static_cast<int16_t>(p[0] | p[1] << 8);
    }
}

void DecodeSamples(SampleFormat format, const unsigned char* in, int count, float* i, float* q) {
    if (format == Cf32) {
        for (int k = 0; k < count; k++) {
            std::memcpy(&i[k], in + 8 * k, sizeof(float));
            std::memcpy(&q[k], in + 8 * k + 4, sizeof(float));
        }
        return;
    }
    Scaling s = ScalingOf(format);
    int bytes = SampleBytes(format);
    // The code of zero: what bias rounds, less the two's complement offset.
    double zero = s.bias - 0.5 - s.zero;
    for (int k = 0; k < count; k++) {
        const unsigned char* p = in + k * bytes;
        i[k] = static_cast<float>((CodeAt(format, p) - zero) / s.scale);
        q[k] = static_cast<float>((CodeAt(format, p + bytes / 2) - zero) / s.scale);
    }
}
