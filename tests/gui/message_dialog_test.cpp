// The message dialog shows a long message whole: lines wrap between words,
// a word too long for the line widens the dialog up to the screen's
// available area, and a word still wider than the line is broken where the
// line ends, with no scroll bar; the OK button stays clear of the text.
#include "tests/gui/app_fixture.h"

#include "resources/resource_ids.h"

#include <fstream>

namespace {

bool Inside(const TestRect& inner, const TestRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(const TestRect& a, const TestRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// What the message dialog looked like while it was open.
struct Seen {
    std::string text;
    TestRect frame, screen, client, ok;
    TestTextView view;
};

class MessageDialogTest : public AppTest {
  protected:
    // Starts on a playback file whose only line is given, and looks at the
    // message the reader shows about it.
    Seen ShowLine(const std::string& line) {
        std::string path = PathIn("bad.pbf");
        std::ofstream(path) << line << "\n";
        Seen seen{};
        TestOnDialog(MessageDialogId, [&seen](Window* d) {
            seen = {TestControlText(d, MessageTextControl),
                    TestWindowRect(d),
                    TestScreenArea(d),
                    TestClientRect(d),
                    TestControlRect(d, MessageOkButton),
                    TestStaticView(d, MessageTextControl)};
            TestClick(d, MessageOkButton);
        });
        Start("\"" + path + "\"");
        return seen;
    }
};

// Template size of the message dialog: 280 x 92 units of Courier New 10.
constexpr int TemplateWidth = 560, TemplateHeight = 173;

struct Case {
    const char* name;
    std::string line;    // the playback file's only line
    std::string message; // what the reader says about it
    bool wider, taller;
    bool screenWide; // as wide as the screen's available area
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string Words() {
    std::string words;
    for (int i = 0; i < 30; i++)
        words += " 8D4840D6202CC371C32CE0176098";
    return words;
}

const Case Cases[] = {
    {"Short", "1", "Bad Line: \n1\n", false, false, false},
    {"ManyWordsWrap", "0 0 7a5f 0 zz" + Words(),
     "More than 6 channels in line\n0 0 7a5f 0 zz" + Words() + "\n", false, true, false},
    {"WordWiderThanTheLine", "0 0 7a5f 0 " + std::string(110, 'Q'),
     "Bad Line: \n0 0 7a5f 0 " + std::string(110, 'Q') + "\n", true, false, false},
    {"WordWiderThanTheScreen", std::string(1200, '1'), "Bad Line: \n" + std::string(999, '1'), true,
     true, true},
};

class LongMessage : public MessageDialogTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LongMessage, IsShownWholeAboveTheOkButton) {
    const Case& c = GetParam();
    Seen seen = ShowLine(c.line);
    EXPECT_EQ(seen.text, c.message);
    EXPECT_TRUE(Inside(seen.frame, seen.screen));
    EXPECT_EQ(seen.client.width > TemplateWidth, c.wider);
    EXPECT_EQ(seen.client.height > TemplateHeight, c.taller);
    EXPECT_FALSE(seen.view.scrollBar);
    EXPECT_TRUE(seen.view.wholeText);
    EXPECT_EQ(seen.frame.width == seen.screen.width, c.screenWide);
    EXPECT_LE(seen.view.textWidth, seen.view.shown.width);
    EXPECT_LE(seen.view.textHeight, seen.view.shown.height);
    // The OK button lies in the dialog, below the text, centred.
    EXPECT_TRUE(Inside(seen.ok, seen.client));
    EXPECT_FALSE(Overlap(seen.ok, seen.view.shown));
    EXPECT_GE(seen.ok.y, seen.view.shown.y + seen.view.shown.height);
    EXPECT_NEAR(seen.ok.x + seen.ok.width / 2.0, seen.client.width / 2.0, 8);
}

INSTANTIATE_TEST_SUITE_P(MessageDialog, LongMessage, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
