// The per-row table of korvane-cli verify: each expected reply with its
// result, then the unexpected replies, as CSV or (for a name ending in
// .json) JSON.
#pragma once

#include "model/expected_results.h"
#include "render/capture_check.h"

#include <vector>

// Writes the report to path ("-": standard output) through the safe write;
// false after a message.
bool WriteVerifyReport(const char* path, const ExpectedResults& expected,
                       const std::vector<Detection>& found, const CaptureCheck& check);
