// Scrolling by the scroll bar and the wheel, selection by clicks, and the hot
// spots that open the dialog of the value clicked on.
#include "tests/gui/app_fixture.h"

#include "app/view_state.h"
#include "model/entry_table.h"
#include "model/session.h"
#include "resources/resource_ids.h"

#include <cstring>

namespace {

class ScrollTest : public AppTest {
  protected:
    // Sends the request and returns the first entry shown afterwards.
    int After(unsigned request, int thumb = 0) {
        TestScroll(TestMainWindow(), request, thumb);
        TestProcessEvents();
        return FirstShown();
    }
    int AfterWheel(int delta) {
        TestWheel(TestMainWindow(), delta);
        TestProcessEvents();
        return FirstShown();
    }
};

TEST_F(ScrollTest, LineRequestsAtTheEnds) {
    StartWithEntries(Spaced(20));
    EXPECT_EQ(After(SB_LINEUP), 1);
    EXPECT_EQ(After(SB_LINEDOWN), 2);
    EXPECT_EQ(After(SB_THUMBPOSITION, 19), 20); // the last entry at the top
    EXPECT_EQ(After(SB_LINEDOWN), 17);          // the last four show
    EXPECT_EQ(TopIndex, 16);
}

TEST_F(ScrollTest, LineDownPastTheEndOfAShortList) {
    StartWithEntries(Spaced(3));
    EXPECT_EQ(After(SB_THUMBPOSITION, 2), 3);
    EXPECT_EQ(After(SB_LINEDOWN), 1);
}

TEST_F(ScrollTest, PageRequests) {
    StartWithEntries(Spaced(20));
    EXPECT_EQ(After(SB_PAGEDOWN), 15);
    EXPECT_EQ(After(SB_PAGEDOWN), 20);
    EXPECT_EQ(After(SB_PAGEUP), 6);
    EXPECT_EQ(After(SB_PAGEUP), 1);
}

TEST_F(ScrollTest, TopAndBottom) {
    StartWithEntries(Spaced(60));
    EXPECT_EQ(After(SB_BOTTOM), 56); // the last entry is the fifth shown
    EXPECT_EQ(After(SB_TOP), 1);
    // A thumb beyond the entries shown lands four entries before it, as any
    // target below the shown lines becomes the fifth entry shown.
    EXPECT_EQ(After(SB_THUMBTRACK, 30), 27);
    EXPECT_EQ(After(SB_ENDSCROLL), 27);
    EXPECT_EQ(TestScrollBarState(TestMainWindow()).position, 26);
    EXPECT_EQ(After(SB_THUMBPOSITION, 40), 41); // within the entries shown: exactly there
}

TEST_F(ScrollTest, WheelNotchesMoveFourEntriesAndClampAtTheEnds) {
    StartWithEntries(Spaced(40));
    EXPECT_EQ(AfterWheel(-120), 5); // toward the user: down
    EXPECT_EQ(AfterWheel(-240), 13);
    EXPECT_EQ(AfterWheel(120), 9);
    EXPECT_EQ(AfterWheel(28), 9); // less than 29 moves nothing
    EXPECT_EQ(AfterWheel(-29), 10);
    EXPECT_EQ(AfterWheel(1200), 1);
    EXPECT_EQ(AfterWheel(-120 * 20), 40); // past the end: the last entry at the top
}

TEST_F(ScrollTest, ListShrunkBelowTheTopShowsItsLastFour) {
    StartWithEntries(Spaced(20));
    After(SB_THUMBPOSITION, 18);
    TestOnDialog(MultipleDeleteDialogId, [](Window* d) {
        TestSelectAll(d, DeleteFirstEdit);
        TestType(d, "11");
        TestClick(d, DeleteLastEdit);
        TestSelectAll(d, DeleteLastEdit);
        TestType(d, "20");
        TestClick(d, DeleteOkButton);
    });
    TestChooseMenu(TestMainWindow(), CmdMultipleDelete);
    EXPECT_EQ(Korvane.EntryCount, 10);
    EXPECT_EQ(FirstShown(), 7);
    EXPECT_EQ(TopIndex, 6);
}

// Emptying the list (as opening a file does) puts the view back at the top.
TEST_F(ScrollTest, ClearingTheListPutsTheViewBackAtTheTop) {
    StartWithEntries(Spaced(20));
    ASSERT_EQ(After(SB_THUMBPOSITION, 12), 13);
    ASSERT_EQ(TopIndex, 12);
    ASSERT_GT(LastShownIndex, 12);
    ASSERT_NE(LineMap[0].record, 0);
    ClearEntries();
    EXPECT_EQ(TopIndex, 0);
    EXPECT_EQ(LastShownIndex, 0);
    for (const LineMapSlot& s : LineMap)
        EXPECT_EQ(s.record, 0);
}

class SelectTest : public AppTest {
  protected:
    void Press(int x, int y) { TestMouseDown(TestMainWindow(), x, y); }
    void Release(int x, int y) { TestMouseUp(TestMainWindow(), x, y); }
    void ClickAt(int x, int y) {
        TestClickClient(TestMainWindow(), x, y);
        TestProcessEvents();
    }
};

TEST_F(SelectTest, ClickBoundsAreStrict) {
    StartWithEntries(Spaced(3)); // slots 100..120, 120..140, 140..160
    ClickAt(20, 100);
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    ClickAt(20, 101);
    EXPECT_EQ(Korvane.SelectedRecord, 1);
    ClickAt(20, 120);
    EXPECT_EQ(Korvane.SelectedRecord, 1);
    ClickAt(20, 159);
    EXPECT_EQ(Korvane.SelectedRecord, 3);
    EXPECT_EQ(Korvane.EditTarget, Korvane.EntryTable[2]);
    ClickAt(20, 165); // below the last entry line
    EXPECT_EQ(Korvane.SelectedRecord, 3);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
    EXPECT_EQ(TopIndex, 0);
}

TEST_F(SelectTest, DescriptionPressWithASelectionOnlyDeselectsAndCopiesTheRecord) {
    StartWithEntries(Spaced(3));
    ClickAt(20, 125);
    ASSERT_EQ(Korvane.SelectedRecord, 2);
    ClickAt(10, 5); // on "Start at": no dialog yet
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(Korvane.EntryTemplate.type, Atcrbs);
    EXPECT_EQ(Korvane.EntryTemplate.startTime, 1100.0);
    CancelDialog(OneFieldDialogId, RangeCancelButton); // a second press reaches the hot spot
    ClickAt(10, 5);
}

TEST_F(SelectTest, ChassisHotSpotWithAndWithoutASelection) {
    StartWithEntries(Spaced(3));
    CancelDialog(ChassisDialogId, ChassisCancelButton);
    ClickAt(760, 45);
    ClickAt(20, 145);
    CancelDialog(ChassisDialogId, ChassisCancelButton);
    ClickAt(800, 59);
    EXPECT_EQ(Korvane.SelectedRecord, 3); // kept
    ClickAt(800, 60);                     // below the chassis line: deselects
    EXPECT_EQ(Korvane.SelectedRecord, 0);
}

struct HotSpot {
    int x, y;
    int dialog; // 0: none opens
    int cancel;
};

// The Mode S dialogs of the start-up template: the preamble shown, no mask,
// no inverted bits.
constexpr int TemplateModeS56 = ModeS56DialogIds[ModeSVariant(true, false, false)];
constexpr int TemplateModeS112 = ModeS112DialogIds[ModeSVariant(true, false, false)];

TEST_F(SelectTest, DescriptionHotSpotsByTypeWithoutASelection) {
    Start();
    struct Case {
        int type;
        std::vector<HotSpot> spots;
    };
    const Case cases[] = {
        {NoType,
         {{0, 0, OneFieldDialogId, RangeCancelButton},
          {174, 19, OneFieldDialogId, RangeCancelButton},
          {175, 0, RangeFixedDialogId, RangeCancelButton},
          {724, 19, RangeFixedDialogId, RangeCancelButton},
          {725, 10, 0, 0},
          {0, 20, RangeFixedDialogId, RangeCancelButton},
          {249, 39, RangeFixedDialogId, RangeCancelButton},
          {250, 30, 0, 0},
          {150, 50, 0, 0}}},
        {ModeS56,
         {{100, 40, TemplateModeS56, ModeS56Controls.cancel},
          {724, 99, TemplateModeS56, ModeS56Controls.cancel},
          {99, 50, 0, 0},
          {725, 50, 0, 0}}},
        {ModeS112, {{300, 90, TemplateModeS112, ModeS112Controls.cancel}}},
        {Atcrbs, {{200, 79, AtcrbsFixedDialogId, AtcrbsCancelButton}, {200, 80, 0, 0}}},
        {Pulse, {{200, 59, RangeFixedDialogId, RangeCancelButton}, {200, 60, 0, 0}}},
    };
    for (const Case& c : cases) {
        Korvane.EntryTemplate.type = c.type;
        for (const HotSpot& s : c.spots) {
            if (s.dialog != 0)
                CancelDialog(s.dialog, s.cancel);
            ClickAt(s.x, s.y);
            EXPECT_EQ(TestPendingScripts(), 0) << c.type << " at " << s.x << ", " << s.y;
            EXPECT_EQ(TestTakeFailures(), std::vector<std::string>{})
                << c.type << " at " << s.x << ", " << s.y;
        }
    }
}

TEST_F(SelectTest, HotSpotsOfTheSelectedRecord) {
    Entry e = MakeEntry(ModeS112, 0.0);
    e.modeS112.droppedBits[0] = 9; // a second line
    StartWithEntries({e, MakeEntry(Atcrbs, 500.0)});
    ClickAt(20, 110);
    ASSERT_EQ(Korvane.SelectedRecord, 1);
    const HotSpot spots[] = {
        {58, 101, OneFieldDialogId, RangeCancelButton},
        {186, 119, OneFieldDialogId, RangeCancelButton},
        {187, 110, 0, 0},
        {211, 110, 0, 0},
        {212, 110, RangeFixedDialogId, RangeCancelButton},
        {274, 110, RangeFixedDialogId, RangeCancelButton},
        {275, 110, 0, 0},
        {399, 110, 0, 0},
        {400, 110, TemplateModeS112, ModeS112Controls.cancel},
        {900, 119, TemplateModeS112, ModeS112Controls.cancel},
        {149, 130, 0, 0},
        {150, 130, TemplateModeS112, ModeS112Controls.cancel},
        {60, 130, 0, 0},
    };
    for (const HotSpot& s : spots) {
        if (s.dialog != 0)
            CancelDialog(s.dialog, s.cancel);
        ClickAt(s.x, s.y);
        EXPECT_EQ(TestPendingScripts(), 0) << s.x << ", " << s.y;
        EXPECT_EQ(TestTakeFailures(), std::vector<std::string>{}) << s.x << ", " << s.y;
    }
    EXPECT_EQ(Korvane.SelectedRecord, 1);
    ClickAt(20, 150); // another record: selects it, opens nothing
    EXPECT_EQ(Korvane.SelectedRecord, 2);
}

TEST_F(SelectTest, TypeLabelOpensTheTypeMenuOnRelease) {
    StartWithEntries({MakeEntry(Atcrbs, 0.0)});
    Korvane.EntryTemplate.type = Atcrbs;
    Press(30, 45);
    EXPECT_EQ(TestOpenMenuTitle(TestMainWindow()), "");
    Release(30, 45);
    EXPECT_EQ(TestOpenMenuTitle(TestMainWindow()), "&Type");
    Press(30, 45); // released elsewhere: no menu
    Release(30, 200);
    EXPECT_EQ(TestOpenMenuTitle(TestMainWindow()), "");
    Press(74, 59);
    Release(75, 45); // outside the label
    EXPECT_EQ(TestOpenMenuTitle(TestMainWindow()), "");
    ClickAt(20, 110); // the selected record's label
    Press(300, 110);
    Release(374, 119);
    EXPECT_EQ(TestOpenMenuTitle(TestMainWindow()), "&Type");
}

} // namespace
