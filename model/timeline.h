// The timeline analysis: order, worst overlap, chassis requirement and
// keeping the selection on its entry.
#pragma once

void AnalyseTimeline(bool skipSort);

// The chassis the list needs as the summary header shows it: the largest of
// the entry-count estimate, the overlap estimate and ChassisRequired.
int ComputeChassisNeeded();
