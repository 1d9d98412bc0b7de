// Build-time tool: writes the main window's class icon or small class icon
// from resources/ as an SVG, one square per pixel, so that the installed
// theme icons are drawn from the same art as the window's own.
//   icon_svg class|small OUTPUT.svg
#include "resources/resource_ids.h"
#include "resources/resources.h"

#include <cstdio>
#include <cstring>

// One path per palette colour, a unit-high rectangle per run of its pixels.
static void WriteColourPath(FILE* out, const IconTemplate& icon, int slot) {
    unsigned argb = icon.colours[slot];
    unsigned alpha = argb >> 24;
    if (alpha == 0)
        return;
    std::fprintf(out, "<path fill=\"#%06X\"", argb & 0xFFFFFF);
    if (alpha != 0xFF)
        std::fprintf(out, " fill-opacity=\"%.3f\"", alpha / 255.0);
    std::fprintf(out, " d=\"");
    char pixel = icon.palette[slot];
    for (int y = 0; y < icon.height; y++) {
        const char* row = icon.rows[y];
        for (int x = 0; x < icon.width;) {
            int run = 0;
            while (x + run < icon.width && row[x + run] == pixel)
                run++;
            if (run > 0)
                std::fprintf(out, "M%d %dh%dv1h-%dz", x, y, run, run);
            x += run > 0 ? run : 1;
        }
    }
    std::fprintf(out, "\"/>\n");
}

// crispEdges keeps the pixel art sharp and seamless at any scale.
static bool WriteIconSvg(const IconTemplate& icon, const char* path) {
    FILE* out = std::fopen(path, "w");
    if (out == nullptr)
        return false;
    std::fprintf(out,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n",
                 icon.width, icon.height, icon.width, icon.height);
    for (int slot = 0; icon.palette[slot] != '\0'; slot++)
        WriteColourPath(out, icon, slot);
    std::fprintf(out, "</svg>\n");
    bool written = !std::ferror(out);
    return std::fclose(out) == 0 && written;
}

int main(int argc, char** argv) {
    const IconTemplate* icon = nullptr;
    if (argc == 3)
        icon = FindIconTemplate(std::strcmp(argv[1], "class") == 0   ? ClassIconId
                                : std::strcmp(argv[1], "small") == 0 ? SmallIconId
                                                                     : 0);
    if (icon == nullptr) {
        std::fputs("usage: icon_svg class|small OUTPUT.svg\n", stderr);
        return 2;
    }
    if (!WriteIconSvg(*icon, argv[2])) {
        std::fprintf(stderr, "icon_svg: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
