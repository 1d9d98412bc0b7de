// Complex Gaussian noise by the Box-Muller transform: sample k of block b
// takes the 64 bits of a mixing function (SplitMix64's) of the render's
// key, b and k, the high 32 for the radius and the low 32 for the angle.
// The logarithm, sine and cosine are series of plain operations (no
// library functions, whose last bits differ between libraries), in a loop
// the compiler turns into vector instructions.
#include "render/sample_noise.h"

#include "render/vector_path.h"

#include <cmath>
#include <cstring>

constexpr double Ln2 = 0.69314718055994530942;
constexpr double HalfPi = 1.57079632679489661923;
constexpr double Sqrt2 = 1.41421356237309504880;
constexpr uint64_t Golden = 0x9e3779b97f4a7c15;

static KORVANE_VECTOR_BODY uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

static KORVANE_VECTOR_BODY double FromBits(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A whole number below 2^52 as a double (in a way that vector
// instructions have).
static KORVANE_VECTOR_BODY double Counted(uint64_t n) {
    const double Two52 = 4503599627370496.0;
    return FromBits(n | 0x4330000000000000) - Two52;
}

// -2 ln(u) for u = (v + 1) / 2^32, v of 32 bits: with v + 1 = m 2^e, m
// within [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m - 1) / (m + 1)) by its
// series (within 1e-9 for |z| at most 0.172, far below a 16-bit step).
static KORVANE_VECTOR_BODY double MinusTwoLog(uint64_t v) {
    double w = Counted(v + 1);
    uint64_t bits;
    std::memcpy(&bits, &w, sizeof bits);
    double m = FromBits((bits & 0x000fffffffffffff) | 0x3ff0000000000000);
    bool high = m > Sqrt2;
    m = high ? m * 0.5 : m;
    double e = Counted(bits >> 52) - 1023.0 + (high ? 1.0 : 0.0);
    double z = (m - 1.0) / (m + 1.0), z2 = z * z;
    double series = 1.0 / 9.0;
    series = series * z2 + 1.0 / 7.0;
    series = series * z2 + 1.0 / 5.0;
    series = series * z2 + 1.0 / 3.0;
    series = series * z2 + 1.0;
    double lnM = 2.0 * z * series;
    return 2.0 * ((32.0 - e) * Ln2 - lnM);
}

// The cosine and sine of a uniform angle from 32 bits: the top two pick
// the quarter turn, the other 30 the angle within (-pi/4, pi/4), whose
// Taylor series are within 2e-9.
static KORVANE_VECTOR_BODY void UnitCarrier(uint64_t v, double* cosine, double* sine) {
    double a = (Counted(v & 0x3fffffff) + 0.5) * (1.0 / 1073741824.0);
    double x = (a - 0.5) * HalfPi, x2 = x * x;
    double s = 1.0 / 362880.0;
    s = s * x2 - 1.0 / 5040.0;
    s = s * x2 + 1.0 / 120.0;
    s = s * x2 - 1.0 / 6.0;
    s = (s * x2 + 1.0) * x;
    double c = -1.0 / 3628800.0;
    c = c * x2 + 1.0 / 40320.0;
    c = c * x2 - 1.0 / 720.0;
    c = c * x2 + 1.0 / 24.0;
    c = c * x2 - 0.5;
    c = c * x2 + 1.0;
    uint64_t quarter = (v >> 30) & 3; // a turn of quarter * 90 degrees
    double turnedC = (quarter & 1) ? -s : c, turnedS = (quarter & 1) ? c : s;
    double sign = (quarter & 2) ? -1.0 : 1.0;
    *cosine = sign * turnedC;
    *sine = sign * turnedS;
}

static KORVANE_VECTOR_BODY void AddNoiseBody(uint64_t blockKey, double sigma, double* i, double* q,
                                             int count) {
    for (int k = 0; k < count; k++) {
        uint64_t bits = Mix(blockKey + static_cast<uint64_t>(k) * Golden);
        double radius = sigma * std::sqrt(MinusTwoLog(bits >> 32));
        double cosine, sine;
        UnitCarrier(bits & 0xffffffff, &cosine, &sine);
        i[k] += radius * cosine;
        q[k] += radius * sine;
    }
}

KORVANE_AVX2_CLONE static void AddNoiseAvx2(uint64_t blockKey, double sigma, double* i, double* q,
                                            int count) {
    AddNoiseBody(blockKey, sigma, i, q, count);
}

static void AddNoisePortable(uint64_t blockKey, double sigma, double* i, double* q, int count) {
    AddNoiseBody(blockKey, sigma, i, q, count);
}

void AddBlockNoise(uint64_t key, long long block, double sigma, double* i, double* q, int count) {
    uint64_t blockKey = Mix(key + static_cast<uint64_t>(block) * Golden);
    (CurrentVectorPath() == Avx2Path ? AddNoiseAvx2 : AddNoisePortable)(blockKey, sigma, i, q,
                                                                        count);
}
