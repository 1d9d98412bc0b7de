// Tick steps of 1, 2 or 5 times a power of ten and their labels.
#include "plot/time_axis.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

double TickStep(double span, int most) {
    double rough = span / most;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= rough * (1.0 - 1e-9))
            return m * power;
    return 10.0 * power;
}

TickUnit ChooseTickUnit(double largest, double step) {
    TickUnit unit = {1.0, "us", 0};
    if (largest >= 1e6 && step >= 1e3)
        unit = {1e6, "s", 0};
    else if (largest >= 1e3 && step >= 1.0)
        unit = {1e3, "ms", 0};
    // A step of 0.2 units needs one decimal, 0.05 two; a whole step none.
    double decimals = std::ceil(-std::log10(step / unit.size) - 1e-9);
    unit.decimals = decimals > 0.0 ? static_cast<int>(decimals) : 0;
    return unit;
}

void FormatTickLabel(char text[TickLabelSize], double value, const TickUnit& unit) {
    double shown = value / unit.size;
    // A value that rounds to zero is written without a sign.
    if (std::fabs(shown) < 0.5 * std::pow(10.0, -unit.decimals))
        shown = 0.0;
    std::snprintf(text, TickLabelSize, "%.*f %s", unit.decimals, shown, unit.name);
}
