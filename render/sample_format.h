// The byte formats of rendered samples, I then Q per sample: unsigned 8-bit
// with 127.5 as zero (the common RTL-style file), signed 8-bit and signed
// 16-bit little-endian. Full scale (1.0) maps to the largest code; beyond
// it a component is clipped. The Python module also takes samples as 32-bit
// floats (numpy's complex64), where nothing is clipped.
#pragma once

enum SampleFormat {
    Uc8,  // byte = 127.5 + 127.5 x, 0 .. 255
    Sc8,  // signed byte = 127 x, -127 .. 127
    Sc16, // signed 16-bit little-endian = 32767 x, -32767 .. 32767
    Cf32, // 32-bit float of the host = x, full scale 1; no name: not a file format of the CLI
};

// The format a name ("uc8", "sc8", "sc16") stands for; false for any other name.
bool SampleFormatNamed(const char* name, SampleFormat* format);

// Bytes of one complex sample (I and Q).
int SampleBytes(SampleFormat format);
constexpr int MaxSampleBytes = 8; // of any format: Cf32

// Writes count samples into out (count * SampleBytes bytes), each component
// rounded to the nearest code, halves upwards, and returns how many samples
// had a component beyond full scale. peak is a bound the caller knows for
// the magnitude of every component (HUGE_VAL when it knows none): at or
// below full scale the samples need no limits, which makes the common case
// fast.
long EncodeSamples(SampleFormat format, const double* i, const double* q, int count, double peak,
                   unsigned char* out);

// The components of count samples of in (count * SampleBytes bytes), full
// scale = 1: the code less the code of zero (127.5 for uc8), over the codes
// per full scale. The inverse of EncodeSamples but for its rounding.
void DecodeSamples(SampleFormat format, const unsigned char* in, int count, float* i, float* q);
