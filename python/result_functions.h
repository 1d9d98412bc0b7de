// The expected-results and capture-check functions of the korvane module.
#pragma once

#include <pybind11/pybind11.h>

// Adds expect and verify to the module.
void DefineResultFunctions(pybind11::module_& m);
