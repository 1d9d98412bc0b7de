// The shared parts of the korvane module's functions.
#include "python/binding_support.h"

#include "model/schedule.h"
#include "python/python_front_end.h"

#include <cmath>
#include <vector>

// Carries engine messages and warnings over into Python, checks Python arguments against C++
// ranges and wraps a temporary file as a text buffer. A binding calls BeginCall before its engine
// work and RaiseShownMessage after it. Both act on the one pending message and warning list the
// process shares, so without BeginCall a message from an earlier call could be raised by a later
// one.
void BeginCall() {
    ForgetMessages();
}

void RaiseShownMessage() {
    std::vector<std::string> warnings;
    // Emptied before Python runs, so a throw from the loop leaves nothing to be given twice.
    warnings.swap(PendingWarnings);
    for (const std::string& w : warnings)
        if (PyErr_WarnEx(PyExc_UserWarning, w.c_str(), 1) != 0)
            throw py::error_already_set(); // warnings filtered into errors
    if (MessagePending)
        throw EngineError(PendingMessage);
}

void Raise(const std::string& text) {
    throw EngineError(text);
}

long long WholeArgument(const py::object& value, const char* name, long long lower,
                        long long upper) {
    // Python's bool derives from int, so True would otherwise pass as 1.
    if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value))
        throw py::type_error(std::string(name) + ": expected a whole number");
    py::int_ n = py::reinterpret_borrow<py::int_>(value);
    // Compared as Python integers, so 2 to the 70th is refused here instead of overflowing the
    // cast.
    if (n < py::int_(lower) || n > py::int_(upper))
        throw py::value_error(std::string(name) + ": expected " + std::to_string(lower) + " to " +
                              std::to_string(upper));
    return n.cast<long long>();
}

double NumberArgument(const py::object& value, const char* name, double lower, double upper) {
    if (py::isinstance<py::bool_>(value) ||
        !(py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value)))
        throw py::type_error(std::string(name) + ": expected a number");
    double x = py::cast<double>(py::float_(value));
    if (!(x >= lower && x <= upper)) // NaN too
        throw py::value_error(std::string(name) + ": expected " +
                              py::str(py::float_(lower)).cast<std::string>() + " to " +
                              py::str(py::float_(upper)).cast<std::string>());
    return x;
}

int ChassisFor(const Table& t, const py::object& chassis) {
    if (chassis.is_none())
        return t.chassis;
    return static_cast<int>(WholeArgument(chassis, "chassis", 1, MaxChassis));
}

ScratchFile::ScratchFile() : f(std::tmpfile()) {
    if (f == nullptr)
        Raise("Unable to create file: \n a temporary file");
}

// f isn't null here: a constructor that throws gets no destructor call.
ScratchFile::~ScratchFile() {
    std::fclose(f);
}

std::string ScratchFile::Text() {
    std::string text;
    // C requires a reposition between writing and reading the same stream.
    std::rewind(f);
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        text.append(chunk, n);
    return text;
}
