// Writing a render to a stream in one of the sample formats, with the count
// of clipped samples: on one thread or several, each rendering blocks of
// its own, written in order.
#pragma once

#include "render/sample_format.h"
#include "render/sample_render.h"

#include <cstdio>

struct SampleWriter {
    SampleFormat format;
    long long clipped;                                             // samples clipped so far
    unsigned char quietChunk[RenderChunkSamples * MaxSampleBytes]; // the bytes of a chunk of zeros
};

void BeginSampleWriter(SampleWriter* w, SampleFormat format);

// Encodes a rendered block into out (its count times the format's bytes)
// and returns how many of its samples were clipped.
long EncodeBlock(const SampleWriter* w, const BlockRender* b, unsigned char* out);

// Told the samples written so far, after each piece of a few blocks.
typedef void (*RenderProgress)(void* context, long long done);

// Writes every block of the plan to stream, rendered by threads threads
// (1: on the calling thread alone), adding the clipped samples to
// w->clipped: the same bytes for any number of threads. Stops at the first
// failed write and returns false (the stream's error flag tells which).
// progress is told on the calling thread, and must not start a render.
bool WriteRender(SampleWriter* w, const RenderPlan* p, int threads, FILE* stream,
                 RenderProgress progress, void* context);

constexpr int MaxRenderThreads = 256;

// The threads a render uses by default: the processor's cores.
int DefaultRenderThreads();
