// Icons 132 (the class icon, 32 x 32) and 135 (the small class icon, 16 x 16):
// a radar scope with its range rings, cross hairs, sweep and two echoes.
#include "resources/catalogue.h"

namespace {

// '.' clear, 'd' scope face, 'g' rings and cross hairs, 'G' rim and sweep
// line, 's' the fading trail behind the sweep, 'w' echoes.
constexpr const char* Palette = ".dgGsw";
constexpr unsigned Colours[] = {0x00000000, 0xFF0B2A12, 0xFF1F7A35,
                                0xFF3DFF6E, 0xFF167A2E, 0xFFFFFFFF};

constexpr const char* LargeRows[] = {
    "..............GGGG..............", "..........GGGGdggdGGGG..........",
    "........GGdddddggdddddGG........", ".......GdddddddggdddddddG.......",
    ".....GGddddddddggddddddddGG.....", "....GGddddddddggggddddddddGG....",
    "....GddddddgggdggdgggddddGsG....", "...GdddddggddddggddddggdGsssG...",
    "..GdddddggdddddggddddwwGsssssG..", "..GddddggddddddggddddwwggssssG..",
    ".GdddddgdddddddggddddGssgsssssG.", ".GddddgddddddggggggdGssssgssssG.",
    ".GddddgdddddgddggddGsssssgssssG.", ".GddddgddddgdddggdGsgssssgssssG.",
    "GddddgdddddgdddggGssgsssssgssssG", "GgggggggggggggggGssssggggggggggG",
    "GggggggggggggggggggggggggggggggG", "GddddgdddddgdddggdddgdddddgddddG",
    ".GddddgddddgdddggdddgddddgddddG.", ".GddddgdddddgddggddgdddddgddddG.",
    ".GddddgddwwddggggggddddddgddddG.", ".GdddddgdwwddddggdddddddgdddddG.",
    "..GddddggddddddggddddddggddddG..", "..GdddddggdddddggdddddggdddddG..",
    "...GdddddggddddggddddggdddddG...", "....GddddddgggdggdgggddddddG....",
    "....GGddddddddggggddddddddGG....", ".....GGddddddddggddddddddGG.....",
    ".......GdddddddggdddddddG.......", "........GGdddddggdddddGG........",
    "..........GGGGdggdGGGG..........", "..............GGGG..............",
};

constexpr const char* SmallRows[] = {
    "......GGGG......", "....GGGggGGG....", "...GdddggdddG...", "..GddggggggdGG..",
    ".GddgddggddwssG.", ".GdgddggggGsgsG.", "GGdgdggggGgsgsGG", "GgggggggGsgsgsgG",
    "GggggggggggggggG", "GGdgdggggggdgdGG", ".GdgwdggggddgdG.", ".GddgddggddgddG.",
    "..GddggggggddG..", "...GdddggdddG...", "....GGGggGGG....", "......GGGG......",
};

} // namespace

extern const IconTemplate Icons[] = {
    {ClassIconId, 32, 32, LargeRows, Palette, Colours},
    {SmallIconId, 16, 16, SmallRows, Palette, Colours},
};
extern const int IconCount = sizeof Icons / sizeof Icons[0];
