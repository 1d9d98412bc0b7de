// The render functions of the korvane module.
#pragma once

#include <pybind11/pybind11.h>

// Adds render and render_blocks to the module.
void DefineRenderFunctions(pybind11::module_& m);
