// What every function of the korvane module shares: the engine's messages
// raised as korvane.Error and its warnings given to Python, the checks of
// arguments, and scratch streams for what the engine writes.
#pragma once

#include "python/table.h"

#include <pybind11/pybind11.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace py = pybind11;

constexpr double DefaultRate = 2400000.0; // samples per second, as the commands'

// What the engine said, on its way to Python as korvane.Error.
struct EngineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Starts a call: no message or warning is pending.
void BeginCall();

// Gives Python the warnings the engine showed during this call, then raises
// the message it showed, if it showed one.
void RaiseShownMessage();

// Raises a message of the engine's own wording that no engine call showed.
[[noreturn]] void Raise(const std::string& text);

// A whole-number argument within lower..upper (TypeError, ValueError).
long long WholeArgument(const py::object& value, const char* name, long long lower,
                        long long upper);

// A real-number argument within lower..upper (TypeError, ValueError).
double NumberArgument(const py::object& value, const char* name, double lower, double upper);

// The chassis a call asked for, else the table's own.
int ChassisFor(const Table& t, const py::object& chassis);

// A scratch stream for what the engine writes, closed on every way out.
struct ScratchFile {
    FILE* f;
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::string Text(); // everything written, from the start
};
