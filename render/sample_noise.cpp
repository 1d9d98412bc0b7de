// Complex Gaussian noise by the Box-Muller transform, in single precision
// (eight samples to a vector instruction; its error, some 1e-7 of the
// noise, is far below a 16-bit step): sample k of block b takes two 32-bit
// draws, a mixing function (lowbias32) of k and each half of its block's
// key, made from the render's key and b by SplitMix64. The logarithm, sine
// and cosine are series of plain operations (no library functions, whose
// last bits differ between libraries), in a loop the compiler turns into
// vector instructions.
#include "render/sample_noise.h"

#include "render/vector_path.h"

#include <cmath>
#include <cstring>

constexpr float Ln2 = 0.693147180559945f;
constexpr float HalfPi = 1.57079632679489662f;
constexpr float Sqrt2 = 1.41421356237309505f;
constexpr uint64_t Golden = 0x9e3779b97f4a7c15;
constexpr uint32_t Golden32 = 0x9e3779b9;

// SplitMix64's mixing function.
static uint64_t Mix64(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// A mixing function of 32 bits (lowbias32).
static KORVANE_VECTOR_BODY uint32_t Mix32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    return x ^ (x >> 16);
}

// -2 ln(u) for u = (v + 1) / 2^31, v of 31 bits: with u = m 2^e, m within
// [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m - 1) / (m + 1)) by its series
// (within 1e-8 for |z| at most 0.172).
static KORVANE_VECTOR_BODY float MinusTwoLog(int32_t v) {
    float u = static_cast<float>(v) * (1.0f / 2147483648.0f) + (1.0f / 2147483648.0f);
    uint32_t bits;
    std::memcpy(&bits, &u, sizeof bits);
    uint32_t mantissa = (bits & 0x007fffff) | 0x3f800000;
    float m;
    std::memcpy(&m, &mantissa, sizeof m);
    bool high = m > Sqrt2;
    m = high ? m * 0.5f : m;
    float e = static_cast<float>(static_cast<int32_t>(bits >> 23) - 127) + (high ? 1.0f : 0.0f);
    float z = (m - 1.0f) / (m + 1.0f), z2 = z * z;
    float series = 1.0f / 7.0f;
    series = series * z2 + 1.0f / 5.0f;
    series = series * z2 + 1.0f / 3.0f;
    series = series * z2 + 1.0f;
    float lnU = e * Ln2 + 2.0f * z * series;
    return -2.0f * lnU;
}

// The cosine and sine of a uniform angle from 32 bits: the top two pick
// the quarter turn, the next 24 the angle within (-pi/4, pi/4), whose
// Taylor series are within 1e-8.
static KORVANE_VECTOR_BODY void UnitCarrier(uint32_t v, float* cosine, float* sine) {
    float a = static_cast<float>(static_cast<int32_t>((v >> 6) & 0xffffff)) * (1.0f / 16777216.0f);
    float x = (a - (0.5f - 0.5f / 16777216.0f)) * HalfPi, x2 = x * x;
    float s = 1.0f / 362880.0f;
    s = s * x2 - 1.0f / 5040.0f;
    s = s * x2 + 1.0f / 120.0f;
    s = s * x2 - 1.0f / 6.0f;
    s = (s * x2 + 1.0f) * x;
    float c = -1.0f / 3628800.0f;
    c = c * x2 + 1.0f / 40320.0f;
    c = c * x2 - 1.0f / 720.0f;
    c = c * x2 + 1.0f / 24.0f;
    c = c * x2 - 0.5f;
    c = c * x2 + 1.0f;
    uint32_t quarter = v >> 30; // a turn of quarter * 90 degrees
    float turnedC = (quarter & 1) ? -s : c, turnedS = (quarter & 1) ? c : s;
    float sign = (quarter & 2) ? -1.0f : 1.0f;
    *cosine = sign * turnedC;
    *sine = sign * turnedS;
}

static KORVANE_VECTOR_BODY void AddNoiseBody(uint64_t blockKey, float sigma, double* i, double* q,
                                             int count) {
    uint32_t radiusKey = static_cast<uint32_t>(blockKey >> 32);
    uint32_t angleKey = static_cast<uint32_t>(blockKey);
    for (int k = 0; k < count; k++) {
        uint32_t n = static_cast<uint32_t>(k) * Golden32;
        float radius =
            sigma * std::sqrt(MinusTwoLog(static_cast<int32_t>(Mix32(radiusKey + n) >> 1)));
        float cosine, sine;
        UnitCarrier(Mix32(angleKey + n), &cosine, &sine);
        i[k] += static_cast<double>(radius * cosine);
        q[k] += static_cast<double>(radius * sine);
    }
}

KORVANE_AVX2_CLONE static void AddNoiseAvx2(uint64_t blockKey, float sigma, double* i, double* q,
                                            int count) {
    AddNoiseBody(blockKey, sigma, i, q, count);
}

static void AddNoisePortable(uint64_t blockKey, float sigma, double* i, double* q, int count) {
    AddNoiseBody(blockKey, sigma, i, q, count);
}

void AddBlockNoise(uint64_t key, long long block, double sigma, double* i, double* q, int count) {
    uint64_t blockKey = Mix64(key + static_cast<uint64_t>(block) * Golden);
    (CurrentVectorPath() == Avx2Path ? AddNoiseAvx2 : AddNoisePortable)(
        blockKey, static_cast<float>(sigma), i, q, count);
}
