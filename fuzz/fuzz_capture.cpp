// Fuzz target: a capture of samples, as korvane-cli verify's demodulator
// reads it. The first byte chooses the sample format and the rate, the second
// where the capture is split between two reads (the demodulator must carry a
// reply across its reads); the rest are the samples. Every reply found lies
// inside the capture, in time order, with a type's own form.
#include "fuzz/fuzz_support.h"
#include "render/demodulator.h"

#include <cstring>

namespace {
const SampleFormat Formats[] = {Uc8, Sc8, Sc16};
const double Rates[] = {2e6, 2.4e6, 3.2e6, 8e6, 20e6}; // samples per second

void CheckFound(const Demodulator& d) {
    double length = d.samples / d.rate * 1e6; // us
    double last = -1e300;
    for (const Detection& r : d.found) {
        FUZZ_CHECK(r.time >= last && r.time >= -1.0 && r.time <= length);
        last = r.time;
        size_t digits = std::strlen(r.hex);
        if (r.type == Atcrbs)
            FUZZ_CHECK(digits == 0 && r.code >= 0 && r.code <= 07777);
        else
            FUZZ_CHECK((r.type == ModeS56 && digits == ModeS56Digits) ||
                       (r.type == ModeS112 && digits == ModeS112Digits));
        FUZZ_CHECK(IsHexString(r.hex, static_cast<int>(digits)));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    SampleFormat format = Formats[data[0] % 3];
    double rate = Rates[(data[0] / 3) % 5];
    long long samples = static_cast<long long>(size - 2) / SampleBytes(format);
    long long split = samples * data[1] / 255;
    const uint8_t* in = data + 2;
    static Demodulator d;
    BeginDemodulator(&d, rate);
    DemodulateSamples(&d, format, in, split);
    DemodulateSamples(&d, format, in + split * SampleBytes(format), samples - split);
    FuzzMessagesShown = 0;
    if (CaptureLongEnough(&d)) {
        FinishDemodulator(&d);
        CheckFound(d);
    } else {
        FUZZ_CHECK(FuzzMessagesShown == 1);
    }
    return 0;
}
