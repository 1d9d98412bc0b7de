// The theme icons that the build draws for the desktop from the icon
// resources: at every size the picture is one of the window's two icon arts,
// each pixel the colour of the art's pixel under its centre, so no size is
// blurred, shifted or drawn in colours the palette does not have.
#include "platform/testing.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The art scaled to size x size, each pixel taken at its centre.
static std::vector<unsigned> Scaled(const IconTemplate& icon, int size) {
    std::vector<unsigned> pixels;
    std::string palette = icon.palette;
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            char c = icon.rows[(2 * y + 1) * icon.height / (2 * size)]
                              [(2 * x + 1) * icon.width / (2 * size)];
            unsigned argb = icon.colours[palette.find(c)];
            pixels.push_back(argb >> 24 == 0 ? 0 : argb); // clear is clear whatever its colour
        }
    return pixels;
}

static int Differences(const std::vector<unsigned>& drawn, const std::vector<unsigned>& art) {
    int n = 0;
    for (size_t i = 0; i < drawn.size(); i++)
        n += (drawn[i] >> 24 == 0 ? 0 : drawn[i]) != art[i];
    return n;
}

TEST(ThemeIcons, EverySizeIsTheIconArtPixelForPixel) {
    int sizes = 0;
    for (const auto& folder : std::filesystem::directory_iterator(KORVANE_THEME_ICONS)) {
        std::string png = folder.path().string() + "/korvane.png";
        if (!folder.is_directory() || !std::filesystem::exists(png))
            continue;
        TestImage drawn = TestReadPng(png);
        int size = std::stoi(folder.path().filename().string());
        ASSERT_EQ(drawn.width, size) << png;
        ASSERT_EQ(drawn.height, size) << png;
        int fewest = size * size;
        for (int id : {ClassIconId, SmallIconId})
            fewest =
                std::min(fewest, Differences(drawn.pixels, Scaled(*FindIconTemplate(id), size)));
        EXPECT_EQ(fewest, 0) << png << ": pixels unlike either icon art";
        sizes++;
    }
    EXPECT_GT(sizes, 0) << "no theme icons in " << KORVANE_THEME_ICONS;
}
