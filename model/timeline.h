// The timeline analysis: order, worst overlap, chassis requirement and
// keeping the selection on its entry.
#pragma once

// skipSort false first sorts the live entries stably by start time (merging
// through MergeTable, no allocation). Then measures WorstOverlap and
// OverlapAt, finds ChassisRequired with dry runs of the playback writer, and
// moves SelectedRecord to the edit target's new slot (scrolling to it) or
// drops the selection when the entry is no longer live.
void AnalyseTimeline(bool skipSort);

// The chassis the list needs as the summary header shows it: the largest of
// the entry-count estimate, the overlap estimate and ChassisRequired.
int ComputeChassisNeeded();
