// The entry list view: the summary header, the description of the edit
// target and the entry lines, painted as text at fixed pixel positions.
#pragma once

#include "platform/platform.h"

constexpr int LineHeight = 20;    // pixels from one text line to the next
constexpr int FirstEntryLine = 5; // text line of the first entry drawn
constexpr int EndEntryLine = 32;  // no entry starts on this text line or below

constexpr Colour HeaderColour = Rgb(0, 100, 0);
constexpr Colour DescriptionColour = Rgb(0, 0, 0);
constexpr Colour EntryColour = Rgb(0, 0, 255);
constexpr Colour SelectedColour = Rgb(255, 0, 0);

extern int ChassisNeeded; // the chassis figure of the latest paint's header

// Paints the whole view; records LineMap and LastShownIndex and pulls
// TopIndex back into range.
void PaintListView(PaintContext* context);
