// Scrolling of the list: the scroll bar kept in step with TopIndex, the
// scroll bar's requests and the mouse wheel. ScrollToRecord is the engine's
// front-end function (model/front_end.h).
#pragma once

#include "platform/platform.h"

constexpr int ScrollPage = 14; // entries a page request moves

void UpdateScrollBar();
// WM_VSCROLL: the SB_* request in the low word of w, the thumb position in the high word.
void VerticalScroll(Window* window, WParam w);
// WM_MOUSEWHEEL: the signed delta in the high word of w.
void WheelScroll(WParam w);
