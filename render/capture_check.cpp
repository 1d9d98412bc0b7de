// Matching the replies of a capture to the expected rows: the time offset
// that puts the most received replies on expected replies of the same bits
// (the replies of the rarest bits first, so that a scenario of one reply
// repeated thousands of times costs no more than a varied one), then each
// row's reply by its place, and the level offset as the median difference.
#include "render/capture_check.h"

#include "model/enum_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

const char* CheckResultName(int result) {
    static const char* const Names[] = {"found", "differs", "missed", "unexpected"};
    return result >= 0 && result <= ReplyUnexpected ? Names[result] : "";
}

// Offsets tried at most when finding the time offset.
constexpr size_t OffsetBudget = 1 << 18;

// What a reply sends, as one number: a hash of the Mode S digits, or the
// ATCRBS code beside them. Two bits that share a hash only pair a reply with
// a row for the time offset; the matching itself compares the bits.
static size_t KeyOf(int type, const char* digits, int code) {
    if (IsModeS(type))
        return std::hash<std::string_view>()(digits);
    return static_cast<size_t>(code) | size_t{1} << 31;
}

static size_t KeyOfRow(const ExpectedRow& r) {
    return KeyOf(r.type, r.sent, r.code);
}

static size_t KeyOfDetection(const Detection& d) {
    return KeyOf(d.type, d.hex, d.code);
}

// Whether the reply received has the row's bits, as the keys above compare.
static bool SameBits(const ExpectedRow& r, const Detection& d) {
    return IsModeS(r.type) ? std::strcmp(r.sent, d.hex) == 0 : r.code == d.code;
}

// The received replies a receiver takes as replies: right parity, an
// interrogator code overlaid (DF 11), or an address overlaid that some
// expected reply carries.
static std::vector<bool> Credible(const ExpectedResults& expected,
                                  const std::vector<Detection>& found) {
    std::unordered_set<unsigned> addresses;
    for (int i = 0; i < expected.count; i++)
        if (IsModeS(expected.rows[i].type) && expected.rows[i].reading.addressSource != NoAddress)
            addresses.insert(expected.rows[i].reading.address);
    std::vector<bool> credible(found.size());
    for (size_t k = 0; k < found.size(); k++) {
        const Detection& d = found[k];
        int df = ModeSDownlinkFormat(d.hex);
        credible[k] = !IsModeS(d.type) || d.remainder == 0 || (df == 11 && d.remainder < 128) ||
                      addresses.count(d.remainder) > 0;
    }
    return credible;
}

using RowsByKey = std::unordered_map<size_t, std::vector<int>>;

static double Median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The offset (us) that puts the most credible replies within the match
// window of expected replies of the same bits; *matched says how many.
static double TimeOffset(const ExpectedResults& expected, const std::vector<Detection>& found,
                         const std::vector<bool>& credible, const RowsByKey& rows, int* matched) {
    std::vector<std::pair<size_t, const std::vector<int>*>> groups; // by detection
    for (size_t k = 0; k < found.size(); k++) {
        auto it = rows.find(KeyOfDetection(found[k]));
        if (credible[k] && it != rows.end())
            groups.push_back({k, &it->second});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.second->size() < b.second->size();
    });
    std::vector<double> offsets;
    for (const auto& g : groups) {
        if (!offsets.empty() && offsets.size() + g.second->size() > OffsetBudget)
            break;
        for (int row : *g.second)
            offsets.push_back(found[g.first].time - expected.rows[row].start);
    }
    std::sort(offsets.begin(), offsets.end());
    size_t best = 0, bestCount = 0;
    for (size_t i = 0, j = 0; i < offsets.size(); i++) {
        while (j < offsets.size() && offsets[j] - offsets[i] <= MatchWindow)
            j++;
        if (j - i > bestCount) {
            bestCount = j - i;
            best = i;
        }
    }
    *matched = static_cast<int>(bestCount);
    if (bestCount == 0)
        return 0.0;
    return Median(std::vector<double>(offsets.begin() + static_cast<long>(best),
                                      offsets.begin() + static_cast<long>(best + bestCount)));
}

// The bit numbers (from 1) where two Mode S replies differ; the bits of the
// longer one past the shorter one's end all differ.
static std::vector<int> DifferingBits(const char* sent, const char* received) {
    std::vector<int> bits;
    int a = static_cast<int>(std::strlen(sent)) * 4,
        b = static_cast<int>(std::strlen(received)) * 4;
    for (int n = 0; n < std::max(a, b); n++) {
        int x = n < a ? (HexDigitValue(sent[n / 4]) >> (3 - n % 4)) & 1 : -1;
        int y = n < b ? (HexDigitValue(received[n / 4]) >> (3 - n % 4)) & 1 : -1;
        if (x != y)
            bits.push_back(n + 1);
    }
    return bits;
}

namespace {
struct Matching {
    const ExpectedResults& expected;
    const std::vector<Detection>& found;
    const std::vector<bool>& credible;
    std::vector<double> times; // composed time of each received reply (found is in time order)
    std::vector<bool> used;
};
} // namespace

// The nearest unused credible reply within the window of the row's place
// that has the row's bits (sameBits) or is of the same kind; -1 for none.
static int NearestReply(Matching* m, const ExpectedRow& row, bool sameBits) {
    auto from = std::lower_bound(m->times.begin(), m->times.end(), row.start - MatchWindow);
    int best = -1;
    for (auto it = from; it != m->times.end() && *it <= row.start + MatchWindow; ++it) {
        int k = static_cast<int>(it - m->times.begin());
        const Detection& d = m->found[k];
        if (m->used[k] || !m->credible[k] || IsModeS(d.type) != IsModeS(row.type))
            continue;
        if (sameBits && !SameBits(row, d))
            continue;
        if (best < 0 || std::fabs(*it - row.start) < std::fabs(m->times[best] - row.start))
            best = k;
    }
    return best;
}

static void Assign(Matching* m, CaptureCheck* check, bool sameBits) {
    for (CheckRow& c : check->rows) {
        if (c.result != ReplyMissed)
            continue;
        const ExpectedRow& row = m->expected.rows[c.row];
        int k = NearestReply(m, row, sameBits);
        if (k < 0)
            continue;
        m->used[k] = true;
        c.detection = k;
        c.result = sameBits ? ReplyFound : ReplyDiffers;
        if (!sameBits && IsModeS(row.type))
            c.differing = DifferingBits(row.sent, m->found[k].hex);
    }
}

// Offsets and their spreads from the found replies; each row's errors.
static void MeasureOffsets(const ExpectedResults& expected, const std::vector<Detection>& found,
                           double fullScale, CaptureCheck* check) {
    std::vector<double> times, levels;
    for (const CheckRow& c : check->rows)
        if (c.result == ReplyFound) {
            times.push_back(found[c.detection].time - expected.rows[c.row].start);
            levels.push_back(found[c.detection].level + fullScale - expected.rows[c.row].level);
        }
    if (!times.empty())
        check->timeOffset = Median(times);
    check->levelOffset = Median(levels);
    double t2 = 0.0, l2 = 0.0;
    for (CheckRow& c : check->rows) {
        if (c.detection < 0 || c.row < 0)
            continue;
        const Detection& d = found[c.detection];
        const ExpectedRow& row = expected.rows[c.row];
        c.timeError = d.time - row.start - check->timeOffset;
        c.levelError = d.level + fullScale - row.level - check->levelOffset;
        if (c.result == ReplyFound) {
            t2 += c.timeError * c.timeError;
            l2 += c.levelError * c.levelError;
        }
    }
    double n = std::max<double>(1.0, static_cast<double>(times.size()));
    check->timeSpread = std::sqrt(t2 / n);
    check->levelSpread = std::sqrt(l2 / n);
}

static void Count(const ExpectedResults& expected, CaptureCheck* check) {
    for (const CheckRow& c : check->rows) {
        int verdict = c.row >= 0 ? expected.rows[c.row].verdict : NotReply;
        bool found = c.result == ReplyFound;
        check->clear += verdict == Clear;
        check->clearFound += verdict == Clear && found;
        check->overlapped += verdict == Overlapped;
        check->overlappedFound += verdict == Overlapped && found;
        check->differs += c.result == ReplyDiffers;
        check->missed += c.result == ReplyMissed;
        check->unexpected += c.result == ReplyUnexpected;
    }
}

void CheckCapture(const ExpectedResults& expected, const std::vector<Detection>& found,
                  double fullScale, CaptureCheck* check) {
    *check = CaptureCheck{};
    std::vector<bool> credible = Credible(expected, found);
    RowsByKey rows;
    for (int i = 0; i < expected.count; i++)
        if (expected.rows[i].verdict != NotReply) {
            rows[KeyOfRow(expected.rows[i])].push_back(i);
            check->rows.push_back({i, -1, ReplyMissed, NAN, NAN, {}});
        }
    double offset = TimeOffset(expected, found, credible, rows, &check->matched);
    Matching m = {expected, found, credible, {}, std::vector<bool>(found.size())};
    for (const Detection& d : found)
        m.times.push_back(d.time - offset);
    Assign(&m, check, true);
    Assign(&m, check, false);
    for (size_t k = 0; k < found.size(); k++)
        if (credible[k] && !m.used[k])
            check->rows.push_back({-1, static_cast<int>(k), ReplyUnexpected, NAN, NAN, {}});
    check->timeOffset = offset;
    MeasureOffsets(expected, found, fullScale, check);
    Count(expected, check);
}

bool CaptureHolds(const CaptureCheck& check) {
    return check.clearFound == check.clear && check.unexpected == 0;
}
