// The render of a table into memory, through the render's own writer.
#include "python/samples.h"

#include "files/entry_file_save.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/random_source.h"

#include <cstdio>
#include <cstring>

bool PlanTableRender(PlannedRender* r) {
    LoadTable(r->table);
    if (EmptyListRefuses(nullptr))
        return false;
    if (!r->table.scheduled && (ChassisCheckRefuses(nullptr) || !ScheduleAsPlayback(nullptr)))
        return false;
    if (!r->plan)
        r->plan.reset(new RenderPlan);
    SeedRandom(r->request.seed);
    PlanRender(r->plan.get(), &r->request.settings);
    r->session = SessionStarts;
    return true;
}

bool KeepPlannedSession(PlannedRender* r) {
    return r->session == SessionStarts || PlanTableRender(r);
}

namespace {
// Where a stream of the render's writer puts its bytes.
struct MemoryTarget {
    unsigned char* at;
    size_t room; // bytes left
};
} // namespace

// The stream's writes go into the target; more than it holds fails.
static ssize_t WriteIntoMemory(void* cookie, const char* bytes, size_t size) {
    MemoryTarget* t = static_cast<MemoryTarget*>(cookie);
    if (size > t->room)
        return -1;
    std::memcpy(t->at, bytes, size);
    t->at += size;
    t->room -= size;
    return static_cast<ssize_t>(size);
}

long long RenderInto(const PlannedRender& r, unsigned char* out, size_t size) {
    // The writer writes streams; this one writes into out, byte for byte
    // (fmemopen would claim the last byte for a NUL).
    MemoryTarget target = {out, size};
    cookie_io_functions_t io = {nullptr, WriteIntoMemory, nullptr, nullptr};
    FILE* f = fopencookie(&target, "wb", io);
    if (f == nullptr)
        return -1;
    std::setvbuf(f, nullptr, _IONBF, 0); // each block straight into place
    std::unique_ptr<SampleWriter> writer(new SampleWriter);
    BeginSampleWriter(writer.get(), r.request.format);
    bool written = WriteRender(writer.get(), r.plan.get(), r.request.threads, f, nullptr, nullptr);
    written = std::fclose(f) == 0 && written && target.room == 0;
    return written ? writer->clipped : -1;
}
