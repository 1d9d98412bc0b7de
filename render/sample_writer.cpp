// Writing a render to a stream: each chunk of a block encoded in the sample
// format with the bound of its magnitude that the render knows, or, where
// all its samples are zero (most of a sparse scenario), copied from the
// bytes of zeros encoded once. On several threads, every thread takes the
// next job (a few blocks) not yet taken, renders it in a work space of its
// own into a slot of a ring of encoded jobs, and the calling thread writes
// the slots in order: the ring's length bounds the memory and keeps the
// threads at most that many jobs ahead of the stream.
#include "render/sample_writer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

void BeginSampleWriter(SampleWriter* w, SampleFormat format) {
    w->format = format;
    w->clipped = 0;
    static const double Zeros[RenderChunkSamples] = {};
    EncodeSamples(format, Zeros, Zeros, RenderChunkSamples, 0.0, w->quietChunk);
}

long EncodeBlock(const SampleWriter* w, const BlockRender* b, unsigned char* out) {
    int size = SampleBytes(w->format);
    long clipped = 0;
    for (int c = 0; c * RenderChunkSamples < b->count; c++) {
        int first = c * RenderChunkSamples;
        int count = std::min(RenderChunkSamples, b->count - first);
        if (b->peak[c] == 0.0)
            std::memcpy(out + first * size, w->quietChunk, static_cast<size_t>(count * size));
        else
            clipped += EncodeSamples(w->format, b->i + first, b->q + first, count, b->peak[c],
                                     out + first * size);
    }
    return clipped;
}

static bool WriteBytes(const unsigned char* bytes, size_t size, FILE* stream) {
    return std::fwrite(bytes, 1, size, stream) == size;
}

int DefaultRenderThreads() {
    unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

static bool WriteOnOneThread(SampleWriter* w, const RenderPlan* p, FILE* stream,
                             RenderProgress progress, void* context) {
    std::unique_ptr<BlockRender> work(new BlockRender);
    ClearBlockRender(p, work.get());
    for (long long b = 0; b < p->blocks; b++) {
        RenderBlock(p, work.get(), b);
        w->clipped += EncodeBlock(w, work.get(), w->block);
        if (!WriteBytes(w->block, static_cast<size_t>(work->count) * SampleBytes(w->format),
                        stream))
            return false;
        if (progress != nullptr)
            progress(context, work->first + work->count);
    }
    return true;
}

// A thread takes this many blocks at a time, so that it seldom waits on
// the others.
constexpr int JobBlocks = 8;

namespace {
// A place in the ring of encoded jobs.
struct EncodedSlot {
    long long job;  // the job it is for next
    bool ready;     // its job is encoded in bytes
    size_t size;    // bytes of the job
    long clipped;   // samples of the job clipped
    long long done; // samples up to the job's end
    std::vector<unsigned char> bytes;
    std::condition_variable freed; // its thread waits here for the job before to be written
};

// What the threads of a render share.
struct SharedRender {
    const SampleWriter* writer;
    const RenderPlan* plan;
    long long jobs;
    std::atomic<long long> next;   // the next job no thread has taken
    std::mutex lock;               // guards the slots' job and ready, and stop
    std::condition_variable ready; // the calling thread waits here for the next job
    std::unique_ptr<EncodedSlot[]> slots;
    long long ring; // slots
    bool stop;      // a write failed: no more jobs
};
} // namespace

// Renders and encodes the blocks of job into slot.
static void RenderJob(const SharedRender* s, BlockRender* work, long long job, EncodedSlot* slot) {
    slot->size = 0;
    slot->clipped = 0;
    long long last = std::min(s->plan->blocks, (job + 1) * JobBlocks);
    for (long long b = job * JobBlocks; b < last; b++) {
        RenderBlock(s->plan, work, b);
        slot->clipped += EncodeBlock(s->writer, work, slot->bytes.data() + slot->size);
        slot->size += static_cast<size_t>(work->count) * SampleBytes(s->writer->format);
        slot->done = work->first + work->count;
    }
}

// A thread's work: the next job not taken, until none is left, each into
// its slot once the job before it there was written.
static void RenderJobs(SharedRender* s) {
    std::unique_ptr<BlockRender> work(new BlockRender);
    ClearBlockRender(s->plan, work.get());
    for (long long job = s->next++; job < s->jobs; job = s->next++) {
        EncodedSlot& slot = s->slots[job % s->ring];
        {
            std::unique_lock<std::mutex> hold(s->lock);
            slot.freed.wait(hold, [&] { return s->stop || slot.job == job; });
            if (s->stop)
                return;
        }
        RenderJob(s, work.get(), job, &slot);
        std::lock_guard<std::mutex> hold(s->lock);
        slot.ready = true;
        s->ready.notify_one();
    }
}

// The calling thread's work: each job's slot in turn, once it is ready.
static bool WriteJobs(SharedRender* s, FILE* stream, RenderProgress progress, void* context,
                      long long* clipped) {
    for (long long job = 0; job < s->jobs; job++) {
        EncodedSlot& slot = s->slots[job % s->ring];
        {
            std::unique_lock<std::mutex> hold(s->lock);
            s->ready.wait(hold, [&] { return slot.ready; });
        }
        *clipped += slot.clipped;
        long long done = slot.done; // the slot is another job's once freed
        bool written = WriteBytes(slot.bytes.data(), slot.size, stream);
        {
            std::lock_guard<std::mutex> hold(s->lock);
            slot.ready = false;
            slot.job = job + s->ring;
            s->stop = !written;
        }
        if (!written) { // every thread stops
            for (long long k = 0; k < s->ring; k++)
                s->slots[k].freed.notify_all();
            return false;
        }
        slot.freed.notify_all(); // the thread of its next job, and perhaps of the one after
        if (progress != nullptr)
            progress(context, done);
    }
    return true;
}

bool WriteRender(SampleWriter* w, const RenderPlan* p, int threads, FILE* stream,
                 RenderProgress progress, void* context) {
    long long jobs = (p->blocks + JobBlocks - 1) / JobBlocks;
    threads = static_cast<int>(std::min<long long>(threads, jobs));
    if (threads <= 1)
        return WriteOnOneThread(w, p, stream, progress, context);
    SharedRender s;
    s.writer = w;
    s.plan = p;
    s.jobs = jobs;
    s.next = 0;
    s.stop = false;
    s.ring = 2 * threads;
    s.slots.reset(new EncodedSlot[s.ring]);
    for (long long k = 0; k < s.ring; k++) {
        s.slots[k].job = k;
        s.slots[k].ready = false;
        s.slots[k].bytes.resize(JobBlocks * RenderBlockSamples * SampleBytes(w->format));
    }
    std::vector<std::thread> team;
    for (int t = 0; t < threads; t++)
        team.emplace_back(RenderJobs, &s);
    bool written = WriteJobs(&s, stream, progress, context, &w->clipped);
    for (std::thread& t : team)
        t.join();
    return written;
}
