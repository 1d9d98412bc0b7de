// A capture checked against the expected results of its scenario: the
// capture's time and level offsets found from the replies themselves, then
// every expected reply found, received with other bits, or missed, and the
// replies that match no expected one.
#pragma once

#include "model/expected_results.h"
#include "render/demodulator.h"

#include <vector>

enum CheckResult {
    ReplyFound,      // the same bits within MatchWindow of its place
    ReplyDiffers,    // a reply with right parity at its place, with other bits
    ReplyMissed,     // nothing at its place
    ReplyUnexpected, // a reply decoded where no expected one is
};

// The result's name in the report: "found", "differs", "missed", "unexpected".
const char* CheckResultName(int result);

constexpr double MatchWindow = 1.0; // us between a reply's place and where it was received

struct CheckRow {
    int row;                    // the expected row, -1 for an unexpected reply
    int detection;              // the reply received, -1 when missed
    int result;                 // CheckResult
    double timeError;           // us: received minus composed, less the time offset
    double levelError;          // dB: received minus composed, less the level offset
    std::vector<int> differing; // bit numbers (from 1) that differ from those sent
};

struct CaptureCheck {
    double timeOffset, timeSpread;   // us: the capture's time minus the scenario's; their deviation
    double levelOffset, levelSpread; // dB: received levels minus composed ones
    int matched;                     // replies that fell on expected ones with the same bits
    int clear, clearFound;           // clear replies expected, and found
    int overlapped, overlappedFound; // overlapped replies expected, and found
    int differs, missed, unexpected;
    std::vector<CheckRow> rows; // one per expected row that is a reply, then the unexpected
};

// Checks the replies found in a capture (in time order, levels relative to
// full scale, which lies at fullScale dBm) against the expected rows.
void CheckCapture(const ExpectedResults& expected, const std::vector<Detection>& found,
                  double fullScale, CaptureCheck* check);

// Whether every clear reply was found and nothing unexpected was received.
bool CaptureHolds(const CaptureCheck& check);
