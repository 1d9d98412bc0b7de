// Rendered samples as bytes: scaling, rounding and clipping of each
// component, and the byte layout of each format. The work is done on
// pieces copied into local arrays of a fixed length, which the compiler can
// turn into vector instructions.
#include "files/sample_format.h"

#include <algorithm>
#include <cstring>

constexpr int Piece = 256; // samples encoded together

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

// Limits the components of a piece to full scale; the count of samples that needed it.
static long Clip(double (&x)[2 * Piece], int n) {
    long clipped = 0;
    for (int k = 0; k < n; k++) {
        bool beyond =
            x[2 * k] > 1.0 || x[2 * k] < -1.0 || x[2 * k + 1] > 1.0 || x[2 * k + 1] < -1.0;
        clipped += beyond;
        x[2 * k] = std::min(std::max(x[2 * k], -1.0), 1.0);
        x[2 * k + 1] = std::min(std::max(x[2 * k + 1], -1.0), 1.0);
    }
    return clipped;
}

// Encodes n samples (at most a piece); the rest of the piece is padding.
static long EncodePiece(Scaling s, int bytes, const double* i, const double* q, int n, bool limit,
                        unsigned char* out) {
    double x[2 * Piece] = {}; // I and Q interleaved
    for (int k = 0; k < n; k++) {
        x[2 * k] = i[k];
        x[2 * k + 1] = q[k];
    }
    long clipped = limit ? Clip(x, n) : 0;
    int codes[2 * Piece];
    for (int k = 0; k < 2 * Piece; k++)
        codes[k] = static_cast<int>(s.bias + s.scale * x[k]) - s.zero;
    unsigned char b[4 * Piece];
    if (bytes == 2) {
        for (int k = 0; k < 2 * Piece; k++)
            b[k] = static_cast<unsigned char>(codes[k]);
    } else {
        for (int k = 0; k < 2 * Piece; k++) { // little-endian
            b[2 * k] = static_cast<unsigned char>(codes[k]);
            b[2 * k + 1] = static_cast<unsigned char>(codes[k] >> 8);
        }
    }
    std::memcpy(out, b, static_cast<size_t>(n * bytes));
    return clipped;
}

long EncodeSamples(SampleFormat format, const double* i, const double* q, int count, double peak,
                   unsigned char* out) {
    Scaling s = ScalingOf(format);
    int bytes = SampleBytes(format);
    long clipped = 0;
    for (int first = 0; first < count; first += Piece)
        clipped += EncodePiece(s, bytes, i + first, q + first, std::min(Piece, count - first),
                               peak > 1.0, out + static_cast<long>(first) * bytes);
    return clipped;
}
