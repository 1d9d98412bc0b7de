// korvane.expect and korvane.verify: the expected-results rows of a table
// and the check of a capture against them, as the commands make them, with
// the rows as the dicts of the commands' JSON tables.
#include "python/result_functions.h"

#include "files/entry_file_save.h"
#include "files/expected_table.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "python/binding_support.h"
#include "render/capture_check.h"
#include "render/demodulator.h"
#include "render/sample_render.h"
#include "render/verify_report.h"

#include <pybind11/numpy.h>

#include <complex>
#include <memory>

namespace {

// A table as JSON rows, read by Python's json.
py::object JsonRows(ScratchFile* scratch) {
    // A failed write would leave the JSON cut short, so the stream's error flag is looked at
    // before the text is parsed.
    if (std::ferror(scratch->f) != 0)
        Raise("File Write Error");
    return py::module_::import("json").attr("loads")(scratch->Text());
}

// Loads the table and analyses its expected results as expect does: a
// table read from a playback file as read, an entry list as its playback
// file for the chassis (after the chassis check). Raises the engine's message.
std::unique_ptr<ExpectedResults> Analyse(const Table& t, const py::object& chassis) {
    int available = ChassisFor(t, chassis);
    BeginCall();
    LoadTable(t, available);
    // An empty list skips the check. The returned refusal is dropped because its message is what
    // counts: RaiseShownMessage turns it into the Python exception before anything is analysed.
    if (Korvane.EntryCount > 0)
        ChassisCheckRefuses(nullptr);
    RaiseShownMessage();
    std::unique_ptr<ExpectedResults> results(new ExpectedResults);
    // LoadTable stored available in Korvane.ChassisAvailable, so the analysis works for the
    // chassis chosen for this call while t.chassis stays as it was.
    if (!AnalyseExpected(results.get(), Korvane.ChassisAvailable, t.scheduled))
        Raise("the schedule cannot be made for these chassis");
    return results;
}

py::object Expect(const Table& t, const py::object& chassis) {
    std::unique_ptr<ExpectedResults> results = Analyse(t, chassis);
    ScratchFile scratch;
    WriteExpectedTable(scratch.f, JsonTable, *results);
    return JsonRows(&scratch);
}

// The samples of a capture: numpy complex64 as they are, or the bytes of a
// sample format (uc8 unless format names another).
struct CaptureSamples {
    SampleFormat format;
    py::object holder; // what buffer views, kept alive
    py::buffer_info buffer;
    // In complex samples, not in bytes or buffer items.
    long long count;
};

// Numpy arrays are tried first because they offer the buffer protocol too: an array of uint8 is
// refused there rather than read as uc8 bytes. Both paths end with one contiguous block at
// buffer.ptr and its length in count.
CaptureSamples TakeCapture(const py::object& capture, const py::object& format) {
    CaptureSamples c;
    if (py::isinstance<py::array>(capture)) {
        if (!format.is_none())
            throw py::type_error("format: a numpy capture is complex64 and takes no format");
        py::array a = py::reinterpret_borrow<py::array>(capture);
        if (!a.dtype().is(py::dtype::of<std::complex<float>>()) || a.ndim() != 1)
            throw py::type_error("capture: expected a one-dimensional numpy.complex64 array, not " +
                                 py::str(a.dtype()).cast<std::string>() + " of " +
                                 std::to_string(a.ndim()) + " dimensions");
        c.format = Cf32;
        // The type is already known to match, so no values are converted. A strided slice such as
        // a[::2] is packed into a copy, because the demodulator gets a bare pointer without
        // strides; a contiguous array is used in place.
        c.holder = py::array_t<std::complex<float>, py::array::c_style | py::array::forcecast>(a);
        c.buffer = py::reinterpret_borrow<py::array>(c.holder).request();
        c.count = c.buffer.shape[0];
        return c;
    }
    if (!PyObject_CheckBuffer(capture.ptr()) || py::isinstance<py::str>(capture))
        throw py::type_error("capture: expected numpy.complex64 samples or bytes");
    c.format = Uc8;
    // None keeps Uc8. The str test comes before the cast, so that a number given as format ends in
    // this ValueError and not in a failed cast.
    if (!format.is_none() && (!py::isinstance<py::str>(format) ||
                              !SampleFormatNamed(format.cast<std::string>().c_str(), &c.format)))
        throw py::value_error("format: expected \"uc8\", \"sc8\" or \"sc16\"");
    c.holder = capture;
    c.buffer = py::reinterpret_borrow<py::buffer>(capture).request();
    // Unlike a numpy slice, a strided view is refused and not packed: memoryview(b)[::2] has
    // stride 2 with item size 1.
    if (c.buffer.ndim != 1 || c.buffer.strides[0] != c.buffer.itemsize)
        throw py::type_error("capture: expected contiguous bytes of samples");
    // Items may be wider than a byte: 1000 items of int16 are 2000 bytes, which at 4 bytes a
    // sample make 500 samples.
    long long bytes = c.buffer.size * c.buffer.itemsize;
    if (bytes % SampleBytes(c.format) != 0)
        throw py::value_error("capture: " + std::to_string(bytes) +
                              " bytes are not a whole number of samples of " +
                              std::to_string(SampleBytes(c.format)) + " bytes");
    c.count = bytes / SampleBytes(c.format);
    return c;
}

// Overlapped replies that were missed do not spoil holds: clear 10, clear_found 10, overlapped 4,
// overlapped_found 1 and unexpected 0 give True, while clear_found 9 gives False.
py::dict Summary(const CaptureCheck& c) {
    py::dict s;
    s["clear"] = c.clear;
    s["clear_found"] = c.clearFound;
    s["overlapped"] = c.overlapped;
    s["overlapped_found"] = c.overlappedFound;
    s["differs"] = c.differs;
    s["missed"] = c.missed;
    s["unexpected"] = c.unexpected;
    s["time_offset"] = c.timeOffset;
    s["time_spread"] = c.timeSpread;
    s["level_offset"] = c.levelOffset;
    s["level_spread"] = c.levelSpread;
    s["holds"] = CaptureHolds(c);
    return s;
}

// The numbers and the capture are checked before Analyse replaces the engine's session, so a bad
// one raises without disturbing it.
py::dict Verify(const Table& t, const py::object& capture, const py::object& rate,
                const py::object& format, const py::object& fullScale, const py::object& chassis) {
    double r = NumberArgument(rate, "rate", MinDemodulatorRate, MaxRenderRate);
    // Added to each received level before it is compared: a reply at -20 with full_scale -10
    // counts as -30 dBm, and against an expected -32 it is 2 dB high.
    double full = NumberArgument(fullScale, "full_scale", -RenderLevelBound, RenderLevelBound);
    CaptureSamples samples = TakeCapture(capture, format);
    std::unique_ptr<ExpectedResults> expected = Analyse(t, chassis);
    std::unique_ptr<Demodulator> receiver(new Demodulator);
    BeginDemodulator(receiver.get(), r);
    // samples stays in scope past this call, so its holder keeps the memory behind buffer.ptr
    // alive.
    DemodulateSamples(receiver.get(), samples.format,
                      static_cast<const unsigned char*>(samples.buffer.ptr), samples.count);
    if (!CaptureLongEnough(receiver.get()))
        RaiseShownMessage();
    FinishDemodulator(receiver.get());
    CaptureCheck check;
    // CheckCapture resets check first. With nothing received, each expected reply counts as
    // missed, the offsets are 0, and holds is True only if no clear reply was expected.
    CheckCapture(*expected, receiver->found, full, &check);
    ScratchFile scratch;
    // The rows of check are indices into expected and found, -1 where one side is lacking, so the
    // report needs the same two lists in unchanged order.
    WriteVerifyReport(scratch.f, JsonTable, *expected, receiver->found, check);
    py::dict result;
    result["summary"] = Summary(check);
    result["rows"] = JsonRows(&scratch);
    return result;
}

} // namespace

void DefineResultFunctions(py::module_& m) {
    m.def("expect", &Expect, py::arg("table"), py::kw_only(), py::arg("chassis") = py::none(),
          "The expected result of every entry, in air order, as korvane-cli expect writes\n"
          "them: a list of dicts with the JSON table's names. A table read from a playback\n"
          "file is analysed as read, an entry list as its playback file for chassis\n"
          "(default: the table's) once the chassis check lets it through.");
    m.def("verify", &Verify, py::arg("table"), py::arg("capture"), py::kw_only(),
          py::arg("rate") = DefaultRate, py::arg("format") = py::none(),
          py::arg("full_scale") = 0.0, py::arg("chassis") = py::none(),
          "Checks a capture of the table's scenario as korvane-cli verify does. capture:\n"
          "numpy complex64 samples (full scale 1.0) or the bytes of format (\"uc8\" unless\n"
          "given, \"sc8\", \"sc16\"); rate: its samples per second (from 2e6); full_scale:\n"
          "the dBm at full scale. Returns {\"summary\": counts, offsets, spreads and\n"
          "\"holds\" (every clear reply found, nothing unexpected), \"rows\": the report's\n"
          "rows as dicts}.");
}
