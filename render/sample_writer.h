// Writing a render to a stream, block by block, in one of the sample
// formats, with the count of clipped samples.
#pragma once

#include "render/sample_format.h"
#include "render/sample_render.h"

#include <cstdio>

struct SampleWriter {
    SampleFormat format;
    long long clipped; // samples clipped so far
    unsigned char block[RenderBlockSamples * 4];
    unsigned char quietChunk[RenderChunkSamples * 4]; // the bytes of a chunk of zeros
};

void BeginSampleWriter(SampleWriter* w, SampleFormat format);

// Renders the next block of r and writes it to stream; false once every
// block was written, or when a write failed (the stream's error flag then
// tells which).
bool WriteNextBlock(SampleWriter* w, SampleRender* r, FILE* stream);
