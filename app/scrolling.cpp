// TopIndex in range and in step with the scroll bar. A target below the
// shown lines becomes the fifth entry shown, so some context stays above it.
#include "app/scrolling.h"

#include "app/shell_state.h"
#include "app/view_state.h"
#include "model/entry_table.h"
#include "model/front_end.h"

#include <cstdint>

int ScrollToRecord(int target) {
    int old = TopIndex;
    if (TopIndex > target)
        TopIndex = target;
    else if (LastShownIndex < target)
        TopIndex = target - 4;
    if (TopIndex >= Korvane.EntryCount)
        TopIndex = Korvane.EntryCount - 1;
    if (TopIndex < 0)
        TopIndex = 0;
    UpdateScrollBar();
    return TopIndex != old;
}

void UpdateScrollBar() {
    SetScrollInfo(MainWindow, 0, Korvane.EntryCount > 0 ? Korvane.EntryCount - 1 : 0, ScrollPage,
                  TopIndex);
}

namespace {

void MoveTo(int top) {
    TopIndex = top;
    ScrollToRecord(TopIndex);
    Repaint();
}

} // namespace

void VerticalScroll(Window*, WParam w) {
    int thumb = static_cast<int>(HiWord(w));
    switch (LoWord(w)) {
    case SB_LINEUP:
        MoveTo(TopIndex - 1);
        break;
    case SB_LINEDOWN:
        MoveTo(TopIndex + 1);
        break;
    case SB_PAGEUP:
        MoveTo(TopIndex - ScrollPage);
        break;
    case SB_PAGEDOWN:
        MoveTo(TopIndex + ScrollPage);
        break;
    case SB_THUMBPOSITION:
        MoveTo(thumb);
        break;
    case SB_THUMBTRACK:
        // Dragging sends many steps; one that arrives while another command
        // runs is dropped rather than nested.
        if (CommandBusy == 0) {
            CommandBusy = 1;
            MoveTo(thumb);
            CommandBusy = 0;
        }
        break;
    case SB_TOP:
        if (ScrollToRecord(0) != 0)
            Repaint();
        break;
    case SB_BOTTOM:
        if (ScrollToRecord(Korvane.EntryCount - 1) != 0)
            Repaint();
        break;
    default:
        break;
    }
}

// One notch of 120 moves four lines; toward the user (negative) scrolls down.
void WheelScroll(WParam w) {
    if (CommandBusy != 0)
        return;
    CommandBusy = 1;
    int delta = static_cast<std::int16_t>(HiWord(w));
    MoveTo(TopIndex - delta / 29);
    CommandBusy = 0;
}
