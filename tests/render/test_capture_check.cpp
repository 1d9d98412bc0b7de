// Matching the replies of a capture to expected rows: the time offset from
// the replies themselves even when one reply's bits repeat on every row,
// each row found, differing or missed, the unexpected replies, the level
// offset, and which replies with parity remainders count.
#include "render/capture_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

static ExpectedResults Expected;

namespace {
class CaptureCheckTest : public testing::Test {
  protected:
    std::vector<Detection> found;
    CaptureCheck check;

    void SetUp() override { Expected.count = 0; }

    static ExpectedRow* AddRow(int type, double start, double level, int verdict) {
        ExpectedRow* r = &Expected.rows[Expected.count++];
        *r = ExpectedRow{};
        r->entry = Expected.count;
        r->type = type;
        r->start = start;
        r->level = level;
        r->verdict = verdict;
        return r;
    }
    static void AddModeS(const char* sent, double start, double level, int verdict = Clear) {
        std::strcpy(
            AddRow(std::strlen(sent) == 28 ? ModeS112 : ModeS56, start, level, verdict)->sent,
            sent);
    }
    static void AddCode(int code, double start, double level) {
        AddRow(Atcrbs, start, level, Clear)->code = code;
    }
    void Receive(int type, const char* hex, int code, double time, double level,
                 unsigned remainder = 0) {
        Detection d = {type, time, level, "", remainder, code};
        std::strcpy(d.hex, hex);
        found.push_back(d);
    }
    int Result(int row) const {
        for (const CheckRow& c : check.rows)
            if (c.row == row)
                return c.result;
        return -1;
    }
};
} // namespace

static const char Squitter[] = "8D4840D6202CC371C32CE0576098";
static const char Other[] = "8D4840D6202CC371C32CE1A89491";

// One squitter sent 200 times, 100 us apart, and received 300.25 us late at
// 3 dB less (the 90th not at all, the 120th with other bits): the offset is
// the one that puts the replies on rows, not one row off.
TEST_F(CaptureCheckTest, FindsTheOffsetOfRepeatedBits) {
    for (int k = 0; k < 200; k++)
        AddModeS(Squitter, 100.0 * k, -20.0 - 0.1 * (k % 3));
    for (int k = 0; k < 200; k++)
        if (k != 90)
            Receive(ModeS112, k == 120 ? Other : Squitter, 0, 100.0 * k + 300.25 + 0.01 * (k % 5),
                    -23.0 - 0.1 * (k % 3));
    CheckCapture(Expected, found, 0.0, &check);
    EXPECT_NEAR(check.timeOffset, 300.27, 0.02);
    EXPECT_NEAR(check.levelOffset, -3.0, 1e-9);
    EXPECT_LT(check.timeSpread, 0.02);
    EXPECT_EQ(check.clear, 200);
    EXPECT_EQ(check.clearFound, 198);
    EXPECT_EQ(check.missed, 1);
    EXPECT_EQ(check.differs, 1);
    EXPECT_EQ(check.unexpected, 0);
    EXPECT_EQ(Result(90), ReplyMissed);
    EXPECT_EQ(Result(120), ReplyDiffers);
    for (const CheckRow& c : check.rows)
        if (c.row == 120) {
            EXPECT_EQ(c.differing, (std::vector<int>{88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99,
                                                     100, 102, 109, 112}));
        }
    EXPECT_FALSE(CaptureHolds(check));
}

// A reply where no row is, a reply with an address overlaid that no row
// carries (noise, to a receiver), and one whose address a row carries.
TEST_F(CaptureCheckTest, CountsOnlyCredibleRepliesAsUnexpected) {
    AddModeS(Squitter, 0.0, -10.0);
    ExpectedRow* announced = &Expected.rows[0];
    announced->reading.addressSource = AddressAnnounced;
    announced->reading.address = 0x4840D6;
    AddCode(07700, 500.0, -10.0);
    AddModeS("5D4840D6F8740F", 1000.0, -10.0, Overlapped);
    Receive(ModeS112, Squitter, 0, 50.0, -10.0);
    Receive(Atcrbs, "", 07700, 550.0, -10.0);
    Receive(ModeS56, "5D4840D6F8740F", 0, 1050.0, -10.0);
    Receive(ModeS56, "20001838CA3804", 0, 3000.0, -10.0, 0x123456); // an address no row has
    Receive(ModeS56, "20001838CA3804", 0, 4000.0, -10.0, 0x4840D6); // the squitter's address
    Receive(Atcrbs, "", 01200, 5000.0, -10.0);
    CheckCapture(Expected, found, 0.0, &check);
    EXPECT_NEAR(check.timeOffset, 50.0, 1e-9);
    EXPECT_EQ(check.clearFound, 2);
    EXPECT_EQ(check.overlappedFound, 1);
    EXPECT_EQ(check.unexpected, 2);
    std::vector<int> unexpected;
    for (const CheckRow& c : check.rows)
        if (c.result == ReplyUnexpected)
            unexpected.push_back(c.detection);
    EXPECT_EQ(unexpected, (std::vector<int>{4, 5}));
    EXPECT_FALSE(CaptureHolds(check));
}
