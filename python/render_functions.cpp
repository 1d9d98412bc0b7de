// korvane.render and korvane.render_blocks: the samples korvane-cli render
// writes for the same options, as numpy's complex64 (full scale 1.0) or as
// the bytes of a sample format.
#include "python/render_functions.h"

#include "python/binding_support.h"
#include "python/samples.h"

#include <pybind11/numpy.h>

#include <complex>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Checks the keyword arguments, plans a table's render and returns the samples either as one
// buffer or block by block. Both ways go through TakeRequest and Plan. Render then fills a single
// buffer, while RenderBlocks stores the plan, the working block and the writer in a BlockSeries
// that NextBlock advances. A series outlives the call that made it and other calls can use the
// engine in between, so NextBlock attends to the planned session before it renders.
constexpr double DefaultLead = 100.0; // us, as the command's

// The request of a call's keyword arguments, checked as the command checks them.
RenderRequest TakeRequest(const py::object& rate, const py::object& format,
                          const py::object& fullScale, const py::object& noise,
                          const py::object& seed, const py::object& lead,
                          const py::object& threads) {
    RenderRequest r;
    r.settings.rate = NumberArgument(rate, "rate", MinRenderRate, MaxRenderRate);
    r.settings.fullScale =
        NumberArgument(fullScale, "full_scale", -RenderLevelBound, RenderLevelBound);
    // None and 0 differ: None adds no noise, 0 adds noise at 0 dBm.
    r.settings.noise = !noise.is_none();
    r.settings.noiseDbm =
        r.settings.noise ? NumberArgument(noise, "noise", -RenderLevelBound, RenderLevelBound) : 0;
    r.settings.lead = NumberArgument(lead, "lead", 0, MaxRenderLead);
    r.seed = static_cast<unsigned>(WholeArgument(seed, "seed", 0, UINT32_MAX));
    r.threads = threads.is_none()
                    ? DefaultRenderThreads()
                    : static_cast<int>(WholeArgument(threads, "threads", 1, MaxRenderThreads));
    // Stays Cf32 when format is None, which SampleBuffer answers with a numpy array; the error
    // texts below offer only the byte formats.
    r.format = Cf32;
    if (!format.is_none()) {
        if (!py::isinstance<py::str>(format))
            throw py::type_error("format: expected \"uc8\", \"sc8\" or \"sc16\"");
        if (!SampleFormatNamed(format.cast<std::string>().c_str(), &r.format))
            throw py::value_error("format: expected \"uc8\", \"sc8\" or \"sc16\"");
    }
    return r;
}

// A buffer of count samples in the request's format: numpy complex64 for
// Cf32, else bytes; *data is where its samples go.
py::object SampleBuffer(SampleFormat format, long long count, unsigned char** data) {
    if (format == Cf32) {
        py::array_t<std::complex<float>> samples(static_cast<py::ssize_t>(count));
        *data = reinterpret_cast<unsigned char*>(samples.mutable_data());
        // The move passes the array's reference on to the returned object. The pointer in *data
        // stays valid as long as that object lives.
        return std::move(samples);
    }
    // Size in bytes, not samples: at 4 bytes a sample, 1000 samples take 4000.
    py::ssize_t size = static_cast<py::ssize_t>(count * SampleBytes(format));
    // A null source leaves the bytes uninitialised. Python allows writing into a bytes object only
    // while nobody else holds it, so the caller must fill it all before handing it out.
    PyObject* bytes = PyBytes_FromStringAndSize(nullptr, size);
    if (bytes == nullptr)
        throw py::error_already_set();
    *data = reinterpret_cast<unsigned char*>(PyBytes_AS_STRING(bytes));
    // The call above returned a new reference; steal takes it over, where borrow would leak it.
    return py::reinterpret_steal<py::object>(bytes);
}

// Where Python's filters turn warnings into errors this throws, and Render then returns no
// samples.
void WarnOfClipping(long long clipped) {
    if (clipped > 0 &&
        PyErr_WarnEx(PyExc_UserWarning,
                     (std::to_string(clipped) + " samples clipped at full scale").c_str(), 1) != 0)
        throw py::error_already_set();
}

// Loads and plans the table's render; raises the engine's message.
std::unique_ptr<PlannedRender> Plan(const Table& t, const py::object& chassis,
                                    const RenderRequest& request) {
    // On the heap, so the render keeps its address when ownership later passes into a BlockSeries.
    std::unique_ptr<PlannedRender> r(new PlannedRender);
    r->table = t;
    // The chosen count goes into the render's own table; the caller's t is const and keeps its
    // own.
    r->table.chassis = ChassisFor(t, chassis);
    r->request = request;
    BeginCall();
    PlanTableRender(r.get());
    RaiseShownMessage();
    return r;
}

py::object Render(const Table& t, const py::object& rate, const py::object& format,
                  const py::object& fullScale, const py::object& noise, const py::object& seed,
                  const py::object& lead, const py::object& chassis, const py::object& threads) {
    // Arguments are checked before the engine is used, so a bad one costs no planning.
    RenderRequest request = TakeRequest(rate, format, fullScale, noise, seed, lead, threads);
    std::unique_ptr<PlannedRender> r = Plan(t, chassis, request);
    unsigned char* data;
    py::object samples = SampleBuffer(request.format, r->plan->totalSamples, &data);
    // The size passed must match what SampleBuffer allocated. For Cf32 that holds as long as
    // SampleBytes gives 8, the size of a complex<float>.
    long long clipped = RenderInto(*r, data,
                                   static_cast<size_t>(r->plan->totalSamples) *
                                       static_cast<size_t>(SampleBytes(request.format)));
    // A negative count signals failure; 0 means nothing clipped.
    if (clipped < 0)
        Raise("File Write Error");
    WarnOfClipping(clipped);
    return samples;
}

// The blocks of a render, made one at a time as Python asks for them: the
// memory stays that of one block whatever the length of the scenario.
struct BlockSeries {
    // Read at each step for its block count, plan and session, so it has to live as long as the
    // series.
    std::unique_ptr<PlannedRender> render;
    std::unique_ptr<BlockRender> work;
    std::unique_ptr<SampleWriter> writer;
    unsigned long workSession; // the session work was cleared for
    long long next;            // the block to make next
    long long clipped;         // samples clipped so far
};

py::object NextBlock(BlockSeries& s) {
    if (s.next >= s.render->plan->blocks) {
        WarnOfClipping(s.clipped);
        // Reset so that another next() after the end stops again without repeating the warning.
        s.clipped = 0;
        throw py::stop_iteration();
    }
    BeginCall();
    // Python may have made other korvane calls since the last block. A message is raised before
    // next advances, so the series still stands at the same block afterwards.
    KeepPlannedSession(s.render.get());
    RaiseShownMessage();
    // The working block is cleared when the session changes, not before each block, so within one
    // session its contents carry over from block to block.
    if (s.workSession != s.render->session) {
        ClearBlockRender(s.render->plan.get(), s.work.get());
        s.workSession = s.render->session;
    }
    // Blocks count from 0: with 3 planned, calls render 0, 1 and 2, and the fourth finds next at 3
    // and stops.
    RenderBlock(s.render->plan.get(), s.work.get(), s.next++);
    unsigned char* data;
    // Sized from the working block after the render, so blocks need not be equally long.
    py::object block = SampleBuffer(s.writer->format, s.work->count, &data);
    s.clipped += EncodeBlock(s.writer.get(), s.work.get(), data);
    return block;
}

BlockSeries RenderBlocks(const Table& t, const py::object& rate, const py::object& format,
                         const py::object& fullScale, const py::object& noise,
                         const py::object& seed, const py::object& lead,
                         const py::object& chassis) {
    // render_blocks offers no threads option, since NextBlock makes one block per call; the 1 just
    // fills TakeRequest's argument.
    RenderRequest request = TakeRequest(rate, format, fullScale, noise, seed, lead, py::int_(1));
    BlockSeries s;
    s.render = Plan(t, chassis, request);
    s.work.reset(new BlockRender);
    s.writer.reset(new SampleWriter);
    BeginSampleWriter(s.writer.get(), request.format);
    // Marks the working block as cleared for no session yet. The first NextBlock clears it
    // provided the planned session's number isn't 0.
    s.workSession = 0;
    s.next = 0;
    s.clipped = 0;
    // The unique_ptr members rule out a copy, so the series is moved out.
    return s;
}

} // namespace

void DefineRenderFunctions(py::module_& m) {
    const char* options =
        "rate: samples per second (1000 to 1e8; default 2.4e6); format: None for numpy\n"
        "complex64 with full scale 1.0, or \"uc8\", \"sc8\", \"sc16\" for their bytes;\n"
        "full_scale: the dBm of full scale (default 0); noise: the dBm of complex\n"
        "Gaussian noise added (default none); seed: of the carrier phases and the noise\n"
        "(default 1); lead: us of silence before time 0 and after the end (default 100);\n"
        "chassis: an entry list is scheduled as its playback file for that many\n"
        "(default the table's); a table read from a playback file plays as read.\n"
        "Samples clipped at full scale are told in a warning.";
    // No constructor is bound, so Python gets a series only from render_blocks. __iter__ gives
    // back the same object, which makes it single-pass: a second loop goes on where the first
    // stopped.
    py::class_<BlockSeries>(m, "RenderBlocks", "The blocks of a render, one at a time.")
        .def("__iter__", [](BlockSeries& s) -> BlockSeries& { return s; })
        .def("__next__", &NextBlock);
    // Options after the table must be named. The joined text is a temporary that lasts until m.def
    // returns, which is enough because pybind11 keeps its own copy of a docstring.
    m.def("render", &Render, py::arg("table"), py::kw_only(), py::arg("rate") = DefaultRate,
          py::arg("format") = py::none(), py::arg("full_scale") = 0.0,
          py::arg("noise") = py::none(), py::arg("seed") = 1, py::arg("lead") = DefaultLead,
          py::arg("chassis") = py::none(), py::arg("threads") = py::none(),
          (std::string("Plays the table in software as korvane-cli render does and returns\n"
                       "its samples (I then Q): the same bytes as the command's file.\n") +
           options + "\nthreads: blocks rendered at once (default: the cores).")
              .c_str());
    m.def("render_blocks", &RenderBlocks, py::arg("table"), py::kw_only(),
          py::arg("rate") = DefaultRate, py::arg("format") = py::none(),
          py::arg("full_scale") = 0.0, py::arg("noise") = py::none(), py::arg("seed") = 1,
          py::arg("lead") = DefaultLead, py::arg("chassis") = py::none(),
          (std::string("The render of korvane.render a block at a time, in constant memory;\n"
                       "the blocks joined are what render returns.\n") +
           options)
              .c_str());
}
