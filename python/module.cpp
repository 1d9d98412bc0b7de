// The korvane Python module: tables of entries read, written, scheduled,
// rendered and drawn by the engine's own code. Every function loads the table
// it needs into the engine's list, runs the engine, and turns the first
// message the engine showed into korvane.Error.
#include "python/binding_support.h"
#include "python/python_front_end.h"
#include "python/render_functions.h"
#include "python/result_functions.h"
#include "python/table.h"

#include "files/create_script.h"
#include "files/entry_file_kind.h"
#include "files/entry_file_open.h"
#include "files/entry_file_save.h"
#include "files/json_entry_file.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "model/list_text.h"
#include "model/random_source.h"
#include "model/schedule.h"
#include "model/timeline.h"
#include "plot/timeline_svg.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Moves tables between Python and the engine's single global list and registers the module's types
// and functions. Reading and creating start a session, let the engine fill the list and take the
// result out with TakeTable; the other functions here load a Table into the list first. Because
// that list and the pending messages are shared, each function loads or rebuilds what it needs and
// relies on nothing left by an earlier call.
Table ReadTable(const std::string& path) {
    BeginCall();
    StartSession();
    EntryFileKind kind = FileKindWithJson(path.c_str());
    ReadEntryFileAt(nullptr, path.c_str(), kind, true);
    // Comes before TakeTable, so a read that showed a message gives the caller no Table.
    RaiseShownMessage();
    return TakeTable(kind == PlaybackFile);
}

void WriteTable(const Table& t, const std::string& path, const py::object& chassis) {
    // Resolved before the engine is touched, so a bad chassis argument leaves the loaded list as
    // it was.
    int available = ChassisFor(t, chassis);
    BeginCall();
    LoadTable(t, available);
    EntryFileKind kind = FileKindWithJson(path.c_str());
    // The chassis check runs for playback files alone; an entry list is written without it. A
    // refusal's message is raised before SaveTableAs can create a file.
    if (EmptyListRefuses(nullptr) || (kind == PlaybackFile && ChassisCheckRefuses(nullptr)))
        RaiseShownMessage();
    SaveOutcome outcome = SaveTableAs(path.c_str(), kind);
    // These two failures come back as an outcome, so their text is made here rather than taken
    // from the pending message.
    if (outcome == NotCreated)
        Raise("Unable to create file: \n " + path);
    if (outcome == WriteFailed)
        Raise("File Write Error");
}

// A script given as a dict (its JSON text) or as the path of its file.
bool LoadScriptArgument(const py::object& script, Script* s) {
    if (py::isinstance<py::dict>(script)) {
        // By default json.dumps writes NaN and Infinity, which are not JSON. With allow_nan false,
        // a dict holding one raises ValueError in Python before the engine's reader sees any text.
        py::object dumps = py::module_::import("json").attr("dumps");
        return ReadScriptText(dumps(script, py::arg("allow_nan") = false).cast<std::string>(), s);
    }
    if (py::isinstance<py::str>(script) || py::hasattr(script, "__fspath__")) {
        // os.fsdecode takes str and path objects alike, and also turns a __fspath__ that gives
        // bytes into str. A plain bytes path doesn't get this far: it has no __fspath__ and ends
        // in the type error below.
        std::string path = py::module_::import("os").attr("fsdecode")(script).cast<std::string>();
        return LoadScript(path.c_str(), s);
    }
    throw py::type_error("script: expected a dict or the path of a script file");
}

// The order counts: the script is loaded first because it can supply the chassis and the seed, and
// both are set before the steps run.
Table CreateTable(const py::object& script, const py::object& seed, const py::object& chassis) {
    BeginCall();
    StartSession();
    Script s = {};
    if (!LoadScriptArgument(script, &s))
        RaiseShownMessage();
    // A chassis of 0 in the script counts as not given.
    bool chassisGiven = !chassis.is_none() || s.chassis != 0;
    Korvane.ChassisAvailable = ScriptChassis(
        &s,
        chassis.is_none() ? 0 : static_cast<int>(WholeArgument(chassis, "chassis", 1, MaxChassis)));
    // The flag tells an explicit seed of 0 from no seed, since the last argument is 0 in both
    // cases.
    SeedRandom(ScriptSeed(
        &s, !seed.is_none(),
        seed.is_none() ? 0 : static_cast<uint32_t>(WholeArgument(seed, "seed", 0, UINT32_MAX))));
    RunScriptSteps(&s);
    // Gives out the warnings of a successful run too; after a message no Table is returned.
    RaiseShownMessage();
    Table t = TakeTable(false);
    // With no count from the caller or the script, the one TakeTable set stays.
    if (chassisGiven)
        t.chassis = Korvane.ChassisAvailable;
    return t;
}

py::tuple Header(const Table& t) {
    BeginCall();
    LoadTable(t);
    ListPiece pieces[MaxHeaderPieces];
    // The chassis figure is computed from the loaded entries, not taken from t.chassis. The return
    // value says how many of the pieces are filled, and the tuple gets exactly that many lines.
    int n = ComposeSummaryHeader(ComputeChassisNeeded(), pieces);
    py::tuple lines(n);
    for (int i = 0; i < n; i++)
        lines[i] = py::str(pieces[i].text);
    return lines;
}

// The entries of t in the JSON entry file's form, as Python objects.
py::list EntryDicts(const Table& t) {
    BeginCall();
    LoadTable(t);
    // The entries go out as JSON text and come back through json.loads, so the dicts get their
    // names and values from the same writer as the JSON file and need no second mapping to keep in
    // step.
    ScratchFile scratch;
    if (!WriteJsonEntries(scratch.f))
        Raise("File Write Error");
    py::object loads = py::module_::import("json").attr("loads");
    return loads(scratch.Text())["entries"];
}

py::object EntryAt(const Table& t, long index) {
    long n = static_cast<long>(t.entries.size());
    // Negative indexes count from the end: with 5 entries, -1 becomes 4 and -5 becomes 0, while -6
    // becomes -1 and is refused below.
    if (index < 0)
        index += n;
    // The IndexError also ends a Python for loop over a Table: the class defines no __iter__, so
    // Python calls __getitem__ with 0, 1, 2 and so on until this is raised.
    if (index < 0 || index >= n)
        throw py::index_error("entry index out of range");
    // A table of one entry, so that the load and the JSON round trip don't grow with the list. The
    // chassis and scheduled values go along with it.
    Table one{{t.entries[index]}, t.chassis, t.scheduled};
    return EntryDicts(one)[0];
}

// The picture's window and width, checked as the command checks them: the
// end after 0 and after the start.
TimelineView TakeView(int chassis, const py::object& from, const py::object& to,
                      const py::object& width) {
    TimelineView view = {};
    view.chassis = chassis;
    view.width = static_cast<int>(WholeArgument(width, "width", MinPlotWidth, MaxPlotWidth));
    // The assignment inside the condition is intended: it records whether a start was given, and
    // from stays 0 when it wasn't.
    if ((view.fromGiven = !from.is_none()))
        view.from = NumberArgument(from, "start", -LargestPlotTime, LargestPlotTime);
    if ((view.toGiven = !to.is_none()))
        view.to = NumberArgument(to, "end", -LargestPlotTime, LargestPlotTime);
    // The end must be above 0 even when the start is negative: -50 to -10 is refused, -50 to 10 is
    // accepted, and 20 to 20 is refused as empty.
    if (view.toGiven && (view.to <= 0 || (view.fromGiven && view.to <= view.from)))
        throw py::value_error("end: expected after 0 and after start");
    return view;
}

std::string Plot(const Table& t, const py::object& chassis, const py::object& from,
                 const py::object& to, const py::object& width) {
    // The same count goes to the view and to LoadTable, so the lanes drawn match the chassis the
    // list was loaded for.
    int available = ChassisFor(t, chassis);
    TimelineView view = TakeView(available, from, to, width);
    BeginCall();
    LoadTable(t, available);
    ScratchFile scratch;
    if (!WriteTimelineSvg(scratch.f, view))
        Raise("File Write Error");
    return scratch.Text();
}

} // namespace

PYBIND11_MODULE(korvane, m) {
    m.doc() = "Korvane's engine: secondary-surveillance-radar scenarios read, written,\n"
              "created, scheduled, rendered to I/Q samples, checked and drawn, by the same\n"
              "code as korvane-cli and with the same results. A Table holds its entries;\n"
              "every function loads the table it needs into the engine, so that several\n"
              "tables live side by side. The engine's messages raise korvane.Error, its\n"
              "warnings (a value held to its limit, samples clipped) are UserWarnings.";
    // EngineError derives from std::runtime_error, which pybind11 would turn into RuntimeError
    // without this registration.
    py::register_exception<EngineError>(m, "Error", PyExc_Exception).attr("__doc__") =
        "A message of the engine, in its own words: what File > Open or Save,\n"
        "a script step or the chassis check shows (\"Bad Line: ...\").";

    // Registered ahead of the module functions, so that their generated signatures show Table by
    // its Python name.
    py::class_<Table>(m, "Table", "A list of entries in list order, held by Python.")
        .def("__len__", [](const Table& t) { return t.entries.size(); })
        .def("__getitem__", &EntryAt, py::arg("index"),
             "The entry at index as a dict with the JSON entry file's names and values.")
        .def("entries", &EntryDicts, "Every entry as a dict, in list order.")
        .def_property_readonly("header", &Header,
                               "The summary header lines, as the list view shows them.")
        .def_readwrite("chassis", &Table::chassis,
                       "Chassis (1 to 3) the table is scheduled and written for; at read, "
                       "the chassis the list needs, at most 3.")
        .def("write", &WriteTable, py::arg("path"), py::arg("chassis") = py::none(),
             "Writes the table as File > Save does: the kind by the name (.fse, .json,\n"
             "anything else a playback file), a playback file for the chassis given\n"
             "(default: the table's), through the safe write.")
        .def(
            "_repr_svg_",
            [](const Table& t) {
                // Plot takes Python objects, hence the wrapped width; None for the chassis selects
                // the table's own.
                return Plot(t, py::none(), py::none(), py::none(), py::int_(DefaultPlotWidth));
            },
            "The timeline picture, for Jupyter.");

    DefineRenderFunctions(m);
    DefineResultFunctions(m);
    m.def("read", &ReadTable, py::arg("path"),
          "Reads an entry file (.fse, .json) or a playback file (any other name) as\n"
          "File > Open with Replace does; the reader's messages raise korvane.Error.");
    m.def("create", &CreateTable, py::arg("script"), py::arg("seed") = py::none(),
          py::arg("chassis") = py::none(),
          "Builds a scenario from a script (a dict, or the path of a JSON script) as\n"
          "korvane-cli create does: from the start-up state, seeded with seed, else the\n"
          "script's seed, else the time (then told in a warning); values held to their\n"
          "limits are warned of, and a step that does not fit raises korvane.Error.");
    m.def("plot", &Plot, py::arg("table"), py::arg("chassis") = py::none(),
          py::arg("start") = py::none(), py::arg("end") = py::none(),
          py::arg("width") = DefaultPlotWidth,
          "The SVG picture of the playback schedule, as korvane-cli plot draws it.");
}
