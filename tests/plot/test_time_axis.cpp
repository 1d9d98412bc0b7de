// Round tick steps and their labels: the unit follows the size of the
// values and of the step, the decimals follow the step.
#include "plot/time_axis.h"

#include <gtest/gtest.h>

#include <string>

TEST(TimeAxis, StepIsOneTwoOrFiveTimesAPowerOfTen) {
    // The step is the smallest round one with span / step no greater than most. A span of 1000
    // with 10 gives exactly 100; 1001 would need 10.01 steps of 100, so it moves up to 200.
    struct {
        double span;
        int most;
        double step;
    } cases[] = {{9000.0, 10, 1000.0}, {1000.0, 10, 100.0}, {1001.0, 10, 200.0},
                 {380.0, 10, 50.0},    {1.44e6, 10, 2e5},   {1.2, 10, 0.2},
                 {0.05, 10, 0.005},    {6e9, 12, 5e8},      {3.0, 2, 2.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TickStep(c.span, c.most), c.step) << c.span << " / " << c.most;
}

TEST(TimeAxis, LabelsReadInUsMsOrS) {
    // A fine step keeps a large axis out of seconds: near 1e6 us, steps of 10 us read in ms with
    // two decimals, as 1000.01 ms.
    struct {
        double largest, step, value;
        const char* label;
    } cases[] = {
        {8999.0, 1000.0, 0.0, "0 ms"},
        {8999.0, 1000.0, 8000.0, "8 ms"},
        {8999.0, 500.0, 1500.0, "1.5 ms"},
        {900.0, 100.0, 300.0, "300 us"},
        {1.2, 0.2, 0.4, "0.4 us"},
        {0.05, 0.005, 0.035, "0.035 us"},
        {1.44e6, 2e5, 1.4e6, "1.4 s"},
        {1.44e6, 2e5, 0.0, "0.0 s"},
        {1e6 + 100, 10.0, 1e6 + 10, "1000.01 ms"},
        {5e6 + 5, 0.5, 5e6 + 0.5, "5000000.5 us"},
        {1000.0, 200.0, -200.0, "-0.2 ms"},
        {1000.0, 200.0, -1e-12, "0.0 ms"},
    };
    for (const auto& c : cases) {
        char text[TickLabelSize];
        // The unit comes from the largest value and the step, not from the value being labelled,
        // so zero reads "0.0 s" beside "1.4 s".
        FormatTickLabel(text, c.value, ChooseTickUnit(c.largest, c.step));
        EXPECT_STREQ(text, c.label) << c.largest << " " << c.step << " " << c.value;
    }
}
