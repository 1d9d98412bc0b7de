// Free-space fall-off of a reply's level with range.
#include "model/level_law.h"

#include "model/variation.h"

#include <cmath>

bool LevelAtRange(const LevelLaw& law, double range, double* dbm) {
    // At zero range the level is as high as it gets, and that is clamped.
    double level = range > 0.0 ? law.dbm - 20.0 * std::log10(range / law.atRange) : 0.0;
    level = RoundToStep(level, LevelGrid);
    if (level < -95.0)
        return false;
    *dbm = level > 0.0 ? 0.0 : level;
    return true;
}
