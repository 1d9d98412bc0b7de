// Dialog size, control rectangles and placement from dialog units; and a
// picture of a dialog for looking at.
#include "test_windows.h"
#include "tests/support/scratch_files.h"

#include <cstdlib>

inline bool operator==(const TestRect& a, const TestRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline std::ostream& operator<<(std::ostream& out, const TestRect& r) {
    return out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

class DialogGeometry : public PlatformTest {};

// Courier New 10 (Liberation Mono, 13 pixels): base units 8 x 15 pixels.
TEST_F(DialogGeometry, MessageDialogFromDialogUnitsAtTheOwnersClientOrigin) {
    TestOnDialog(158, [this](Window* d) {
        EXPECT_EQ(TestClientRect(d), (TestRect{0, 0, 560, 173})); // 280 x 92 units
        EXPECT_EQ(TestControlRect(d, 1080), (TestRect{14, 13, 532, 116}));
        EXPECT_EQ(TestControlRect(d, 1081), (TestRect{224, 135, 120, 24}));
        TestRect frame = TestWindowRect(d);
        TestRect owner = TestClientOnScreen(main);
        EXPECT_EQ(frame.x, owner.x);
        EXPECT_EQ(frame.y, owner.y);
        // A modal frame surrounds the client area.
        EXPECT_GT(frame.width, 560);
        TestClick(d, 1081);
    });
    DialogBoxParam(158, main, LoggingDialogProcedure, 0);
}

// Text set while the dialog is shown refits it: grown for a word wider
// than the line, back to the template once the text fits again.
TEST_F(DialogGeometry, MessageDialogRefitsToTextSetWhileShown) {
    TestOnDialog(158, [](Window* d) {
        SetDlgItemText(d, 1080, std::string(100, 'W').c_str()); // some 780 pixels
        TestTextView view = TestStaticView(d, 1080);
        EXPECT_GT(view.textWidth, 532);
        EXPECT_EQ(view.shown, (TestRect{14, 13, view.textWidth, 116})); // just wide enough
        int grow = view.textWidth - 532;
        EXPECT_EQ(TestClientRect(d), (TestRect{0, 0, 560 + grow, 173}));
        EXPECT_EQ(TestControlRect(d, 1081), (TestRect{224 + grow / 2, 135, 120, 24}));
        SetDlgItemText(d, 1080, "Fits");
        EXPECT_EQ(TestClientRect(d), (TestRect{0, 0, 560, 173}));
        EXPECT_EQ(TestControlRect(d, 1080), (TestRect{14, 13, 532, 116}));
        EXPECT_EQ(TestControlRect(d, 1081), (TestRect{224, 135, 120, 24}));
        TestClick(d, 1081);
    });
    DialogBoxParam(158, main, LoggingDialogProcedure, 0);
}

TEST_F(DialogGeometry, AboutBoxSitsAtItsTemplatePosition) {
    TestOnDialog(103, [this](Window* d) {
        TestRect client = TestClientRect(d);
        // Base units of the box's font, recovered from its 230 x 75 units.
        double unitX = client.width * 4.0 / 230, unitY = client.height * 8.0 / 75;
        TestRect frame = TestWindowRect(d);
        TestRect owner = TestClientOnScreen(main);
        EXPECT_NEAR(frame.x - owner.x, 22 * unitX / 4, 1.0);
        EXPECT_NEAR(frame.y - owner.y, 17 * unitY / 8, 1.0);
        TestClick(d, AboutOkId);
    });
    EXPECT_EQ(DialogBoxParam(103, main, LoggingDialogProcedure, 0), AboutOkId);
}

TEST_F(DialogGeometry, CentredDialogIsNotAtTheOwner) {
    TestOnDialog(160, [this](Window* d) {
        TestRect frame = TestWindowRect(d);
        TestRect owner = TestClientOnScreen(main);
        EXPECT_NE(frame.x, owner.x);
        TestClick(d, 1087);
    });
    DialogBoxParam(160, main, LoggingDialogProcedure, 0);
}

TEST_F(DialogGeometry, PicturesOfDialogsAndTheMainWindow) {
    // In KORVANE_PICTURES when set, else beside the test program.
    auto at = [dir = std::getenv("KORVANE_PICTURES")](const std::string& name) {
        return dir ? std::string(dir) + "/" + name : PicturePath(name);
    };
    TestOnDialog(156, [&at](Window* d) {
        TestClick(d, 1075);
        TestType(d, "12");
        SetDlgItemText(d, 1076, "345");
        EXPECT_TRUE(TestSavePng(d, at("korvane_dialog_156.png")));
        TestClick(d, 1078);
    });
    DialogBoxParam(156, main, LoggingDialogProcedure, 0);
    TestOnDialog(169, [&at](Window* d) {
        EXPECT_TRUE(TestSavePng(d, at("korvane_dialog_169.png")));
        EndDialog(d, 0);
    });
    DialogBoxParam(169, main, LoggingDialogProcedure, 0);
    TestOnDialog(103, [&at](Window* d) {
        EXPECT_TRUE(TestSavePng(d, at("korvane_dialog_103.png")));
        TestClick(d, AboutOkId);
    });
    DialogBoxParam(103, main, LoggingDialogProcedure, 0);
    SetScrollInfo(main, 0, 99, 14, 20);
    TestPaint(main);
    EXPECT_TRUE(TestSavePng(main, at("korvane_main.png")));
    EXPECT_FALSE(TestSavePng(nullptr, at("nothing.png")));
}

} // namespace
