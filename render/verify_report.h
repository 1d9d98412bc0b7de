// The per-row table of korvane-cli verify: each expected reply with its
// result, then the unexpected replies, as CSV or (for a name ending in
// .json) JSON.
#pragma once

#include "files/table_text.h"
#include "model/expected_results.h"
#include "render/capture_check.h"

#include <cstdio>
#include <vector>

// Writes the report to stream as a table of the format.
void WriteVerifyReport(FILE* stream, TableFormat format, const ExpectedResults& expected,
                       const std::vector<Detection>& found, const CaptureCheck& check);
