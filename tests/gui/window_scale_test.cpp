// The main window under the scale factor the user asks for: held so that
// the window of its specified size fits the screen, with the summary column
// whole; at scale 1 and where it fits, the factor stays as asked.
#include "tests/gui/app_fixture.h"

#include "model/entry.h"

#include <cmath>
#include <cstdlib>

namespace {

// The offscreen screen is 1280 x 1024 device pixels: the window's outer
// 950 x 730 fit up to a factor of 1280 / 950.
constexpr double Widest = 1280.0 / 950.0;

struct ScaleCase {
    const char* name;
    double asked, shown;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

const ScaleCase ScaleCases[] = {
    {"One", 1.0, 1.0},
    {"OneAndAQuarterFits", 1.25, 1.25},
    {"OneAndAHalfIsHeld", 1.5, Widest},
    {"TwoIsHeld", 2.0, Widest},
};

class WindowScale : public AppTest, public ::testing::WithParamInterface<ScaleCase> {
  protected:
    void TearDown() override {
        AppTest::TearDown();
        TestAskScaleFactor(1.0);
    }

    // Three Mode S 112 replies on the air at once: the header's widest
    // figures, "Overlap: 3 at 1" and "2 Chassis Required".
    void StartOnOverlap() {
        StartWithEntries({MakeEntry(ModeS112, 1000.0), MakeEntry(ModeS112, 1010.0),
                          MakeEntry(ModeS112, 1020.0)});
    }
};

// The right end of the summary column in the window's picture, in device
// pixels: the last column holding a pixel of the header's colour.
int SummaryRightEnd(const TestImage& image, Colour colour) {
    unsigned rgb = 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
    int right = -1;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (image.pixels[static_cast<size_t>(y * image.width + x)] == rgb)
                right = std::max(right, x);
    return right;
}

TEST_P(WindowScale, SpecifiedWindowFitsTheScreenWithTheSummaryWhole) {
    const ScaleCase& c = GetParam();
    TestAskScaleFactor(c.asked);
    StartOnOverlap();
    Window* w = TestMainWindow();
    EXPECT_NEAR(TestScaleFactor(w), c.shown, 1e-5); // the window system keeps it in a float
    // Its specified size, inside the screen's available area. At a factor
    // that is not whole, a position in the layer's pixels may be rounded
    // by one from the device pixels it stands for.
    TestRect frame = TestWindowRect(w), area = TestScreenArea(w);
    EXPECT_EQ(frame.width, 950);
    EXPECT_EQ(frame.height, 730);
    EXPECT_GE(frame.x, area.x);
    EXPECT_LE(frame.x + frame.width, area.x + area.width + 1);
    EXPECT_LE(frame.y + frame.height, area.y + area.height + 1);

    std::vector<TestPaintRun> runs = Paint();
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[1].text, "Overlap: 3 at 1");
    EXPECT_EQ(runs[3].text, "2 Chassis Required");
    // Drawn whole: the text ends well inside the client area.
    std::string path = PathIn("window.png");
    ASSERT_TRUE(TestSavePng(w, path));
    TestImage image = TestReadPng(path);
    EXPECT_GT(image.width, 940 * c.shown); // the frame less its edges, in device pixels
    EXPECT_LE(image.width, 1280);
    int clientRight = static_cast<int>(TestClientRect(w).width * c.shown);
    int textRight = SummaryRightEnd(image, runs[1].colour);
    EXPECT_GT(textRight, 0);
    EXPECT_LT(textRight, clientRight - 10 * c.shown);
}

INSTANTIATE_TEST_SUITE_P(Gui, WindowScale, ::testing::ValuesIn(ScaleCases),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

// The factor asked for in the environment at start: a test run of its own
// sets QT_SCALE_FACTOR; without it the factor is 1.
TEST(WindowScaleAtStart, IsTheEnvironmentsHeldToTheScreen) {
    const char* text = std::getenv("QT_SCALE_FACTOR");
    double asked = text ? std::atof(text) : 1.0;
    TestStartPlatform();
    RegisterWindowClass(
        "SCALE", [](Window*, unsigned, WParam, LParam) -> Result { return 0; }, 109, 132, 135);
    Window* w = CreateMainWindow("SCALE", "Scale", 10, 10, 950, 730);
    ASSERT_NE(w, nullptr);
    ShowWindow(w);
    TestProcessEvents();
    EXPECT_NEAR(TestScaleFactor(w), asked > 1.0 ? std::fmin(asked, Widest) : asked, 1e-5);
    EXPECT_EQ(TestWindowRect(w).width, 950);
    DestroyWindow(w);
    TestProcessEvents();
}

} // namespace
