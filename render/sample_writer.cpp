// Writing a render to a stream: each chunk of a block encoded in the sample
// format with the bound of its magnitude that the render knows, or, where no
// transmission reaches it (most of a sparse scenario), copied from the bytes
// of zeros encoded once.
#include "render/sample_writer.h"

#include <cstring>

void BeginSampleWriter(SampleWriter* w, SampleFormat format) {
    w->format = format;
    w->clipped = 0;
    static const double Zeros[RenderChunkSamples] = {};
    EncodeSamples(format, Zeros, Zeros, RenderChunkSamples, 0.0, w->quietChunk);
}

bool WriteNextBlock(SampleWriter* w, SampleRender* r, FILE* stream) {
    int n = RenderNextBlock(r);
    if (n == 0)
        return false;
    int size = SampleBytes(w->format);
    for (int c = 0; c * RenderChunkSamples < n; c++) {
        int first = c * RenderChunkSamples;
        int count = n - first < RenderChunkSamples ? n - first : RenderChunkSamples;
        unsigned char* out = w->block + first * size;
        if (r->peak[c] == 0.0)
            std::memcpy(out, w->quietChunk, static_cast<size_t>(count * size));
        else
            w->clipped +=
                EncodeSamples(w->format, r->i + first, r->q + first, count, r->peak[c], out);
    }
    return std::fwrite(w->block, static_cast<size_t>(size), static_cast<size_t>(n), stream) ==
           static_cast<size_t>(n);
}
