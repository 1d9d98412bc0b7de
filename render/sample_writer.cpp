// Writing a render to a stream: each chunk of a block encoded in the sample
// format with the bound of its magnitude that the render knows, or, where
// all its samples are zero (most of a sparse scenario), copied from the
// bytes of zeros encoded once. Every thread of a render takes the next job
// (a few blocks) not yet taken and renders it in a work space and a buffer
// of its own, and the calling thread, itself one of them, writes the jobs
// in order. A thread takes a job only once the one its buffer held
// before is written, which bounds the memory and keeps the threads at most
// two jobs each ahead of the stream. The threads hand jobs on through
// atomics and sleep only when a wait is long; they are the render team's,
// which outlive the render, and so do their work spaces.
#include "render/sample_writer.h"

#include "render/render_team.h"
#include "render/wait_point.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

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

// A thread takes up to this many blocks at a time, so that passing a job
// on costs little beside rendering it even where the blocks are silent.
constexpr long long MaxJobBlocks = 8;
// Fewer when the render has fewer blocks than this many such jobs per
// thread, so that the threads' last jobs end close together.
constexpr long long JobsPerThread = 16;
// The buffers of encoded jobs of each thread: one being rendered while the
// other waits to be written.
constexpr int ThreadBuffers = 2;

namespace {
// An encoded job on its way from the thread that rendered it to the
// calling thread.
struct EncodedJob {
    std::atomic<long long> job; // the job it holds, set once the rest is
    const unsigned char* bytes;
    size_t size;    // bytes of the job
    long clipped;   // samples of the job clipped
    long long done; // samples up to the job's end
};

// What the threads of a render share.
struct SharedRender {
    const SampleWriter* writer;
    const RenderPlan* plan;
    long long jobs;
    long long jobBlocks;
    std::atomic<long long> next;    // the next job no thread has taken
    std::atomic<long long> written; // the jobs written, all before this one
    std::atomic<bool> stop;         // a write failed: no more jobs
    // Job j goes to place j % ring, which is free by then: the jobs taken
    // and not yet written each hold a buffer, and there are ring buffers.
    std::unique_ptr<EncodedJob[]> handoff;
    long long ring;
    WaitPoint encoded; // the calling thread waits for the next job to write
    WaitPoint freed;   // the other threads wait for a buffer to be written
    // The calling thread's part.
    FILE* stream;
    RenderProgress progress;
    void* context;
    long long clipped;
    bool complete; // every job was written
};

// The memory of one thread: its work space and buffers of encoded jobs,
// kept for the thread's next render, since a render of a few milliseconds
// would spend a good part of them in faults on fresh pages.
struct ThreadSpace {
    BlockRender work;
    unsigned char bytes[ThreadBuffers][MaxJobBlocks * RenderBlockSamples * MaxSampleBytes];
};

// One thread's part in a render.
class RenderThread {
  public:
    RenderThread(const SharedRender* s, ThreadSpace* space) : space(space), turn(0) {
        ClearBlockRender(s->plan, &space->work);
        for (long long& job : held)
            job = -1;
    }

    // The buffer of the next job is free: its last job is written.
    bool Free(const SharedRender* s) const { return held[turn] < s->written.load(); }

    // Takes the next job, if one is left, renders it into the next buffer
    // and hands it to the calling thread. Returns false if none was left.
    bool RenderNext(SharedRender* s) {
        long long job = s->next++;
        if (job >= s->jobs)
            return false;
        EncodedJob& out = s->handoff[job % s->ring];
        Render(s, job, &out);
        held[turn] = job;
        turn = (turn + 1) % ThreadBuffers;
        out.job.store(job);
        s->encoded.Notify();
        return true;
    }

  private:
    void Render(const SharedRender* s, long long job, EncodedJob* out) {
        BlockRender* work = &space->work;
        unsigned char* to = space->bytes[turn];
        size_t size = 0;
        long clipped = 0;
        long long last = std::min(s->plan->blocks, (job + 1) * s->jobBlocks);
        for (long long b = job * s->jobBlocks; b < last; b++) {
            RenderBlock(s->plan, work, b);
            clipped += EncodeBlock(s->writer, work, to + size);
            size += static_cast<size_t>(work->count) * SampleBytes(s->writer->format);
        }
        out->bytes = to;
        out->size = size;
        out->clipped = clipped;
        out->done = work->first + work->count;
    }

    ThreadSpace* space;
    long long held[ThreadBuffers]; // the job each buffer holds or held last (-1: none)
    int turn;                      // the buffer of the next job
};
} // namespace

// The space of this thread, made at its first render and kept for the next.
static ThreadSpace* OwnSpace() {
    static thread_local std::unique_ptr<ThreadSpace> space;
    if (!space)
        space.reset(new ThreadSpace);
    return space.get();
}

// A thread's work beside the calling thread: the next job not taken, until
// none is left, each once the buffer it goes to is written.
static void RenderJobs(SharedRender* s) {
    RenderThread self(s, OwnSpace());
    do {
        s->freed.Wait([&] { return self.Free(s) || s->stop.load(); });
        if (s->stop.load())
            return;
    } while (self.RenderNext(s));
}

// The calling thread's work: each job in turn, once it is encoded, and
// rendering jobs itself while the next is not encoded yet and it has a
// free buffer, which is what makes it one of the render's threads.
static bool WriteJobs(SharedRender* s) {
    RenderThread self(s, OwnSpace());
    for (long long job = 0; job < s->jobs; job++) {
        EncodedJob& in = s->handoff[job % s->ring];
        auto encoded = [&] { return in.job.load() == job; };
        while (!encoded())
            if (!self.Free(s) || !self.RenderNext(s)) {
                s->encoded.Wait(encoded);
                break;
            }
        s->clipped += in.clipped;
        long long done = in.done;
        if (!WriteBytes(in.bytes, in.size, s->stream)) { // every thread stops
            s->stop.store(true);
            s->freed.Notify();
            return false;
        }
        s->written.store(job + 1);
        s->freed.Notify();
        if (s->progress != nullptr)
            s->progress(s->context, done);
    }
    return true;
}

// A thread's part, the calling thread's the first.
static void RenderPart(void* context, int index) {
    SharedRender* s = static_cast<SharedRender*>(context);
    if (index == 0)
        s->complete = WriteJobs(s);
    else
        RenderJobs(s);
}

static_assert(MaxRenderThreads - 1 <= MaxTeamHelpers, "the team has a helper for every thread");

// Jobs of as many blocks as leave every thread enough of them.
static long long JobBlocksFor(const RenderPlan* p, int threads) {
    return std::max(1LL, std::min(MaxJobBlocks, p->blocks / (JobsPerThread * threads)));
}

bool WriteRender(SampleWriter* w, const RenderPlan* p, int threads, FILE* stream,
                 RenderProgress progress, void* context) {
    threads = static_cast<int>(
        std::max(1LL, std::min<long long>({threads, p->blocks, MaxRenderThreads})));
    SharedRender s;
    s.writer = w;
    s.plan = p;
    s.jobBlocks = JobBlocksFor(p, threads);
    s.jobs = (p->blocks + s.jobBlocks - 1) / s.jobBlocks;
    s.next = 0;
    s.written = 0;
    s.stop = false;
    s.ring = static_cast<long long>(threads) * ThreadBuffers;
    s.handoff.reset(new EncodedJob[s.ring]);
    for (long long k = 0; k < s.ring; k++)
        s.handoff[k].job = -1;
    s.stream = stream;
    s.progress = progress;
    s.context = context;
    s.clipped = 0;
    s.complete = false;
    // A render on one thread, or while a render on another thread has the
    // team, takes the calling thread alone.
    if (threads == 1 || !RunOnTeam(threads - 1, RenderPart, &s))
        RenderPart(&s, 0);
    w->clipped += s.clipped;
    return s.complete;
}
