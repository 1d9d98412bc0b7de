// Rendering a table to samples for Python: the render korvane-cli render
// makes, into memory instead of a file, whole or a block at a time.
#pragma once

#include "python/table.h"
#include "render/sample_format.h"
#include "render/sample_render.h"
#include "render/sample_writer.h"

#include <memory>

struct RenderRequest {
    RenderSettings settings;
    SampleFormat format; // Cf32 for numpy's complex64
    unsigned seed;       // of the carrier phases and the noise
    int threads;         // rendering blocks at once
};

// A table's render as planned: the plan refers to the engine's list, so it
// holds only while the session it was made in is the engine's.
struct PlannedRender {
    Table table;
    RenderRequest request;
    std::unique_ptr<RenderPlan> plan; // large: the place of every transmission
    unsigned long session;            // SessionStarts when it was planned
};

// Loads the table and plans its render as the command does: an entry list
// is scheduled as its playback file for the table's chassis (after the
// chassis check); a playback file plays as read. False after a message.
bool PlanTableRender(PlannedRender* r);

// Makes sure the engine holds the session r was planned in, planning again
// (to the same plan) when another call has replaced it. False after a message.
bool KeepPlannedSession(PlannedRender* r);

// Renders the whole plan into out (totalSamples * SampleBytes bytes);
// returns the samples clipped, or -1 when writing failed.
long long RenderInto(const PlannedRender& r, unsigned char* out, size_t size);
