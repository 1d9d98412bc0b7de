// Window icons made from the icon templates (rows of palette characters).
#include "platform/window_state.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstring>

namespace {

// Each character of an icon row is looked up in the template's palette string, its position there
// picks the colour, and BuildIcon gathers the images for both ids into one QIcon, skipping ids
// without a template.
QImage IconImage(const IconTemplate& icon) {
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const char* palette = icon.palette ? icon.palette : "";
    for (int y = 0; y < icon.height; ++y) {
        const char* row = icon.rows[y];
        // A null or short row leaves the rest of its pixels transparent.
        for (int x = 0; row && x < icon.width && row[x]; ++x) {
            const char* slot = std::strchr(palette, row[x]);
            if (slot && *slot)
                image.setPixel(x, y, icon.colours[slot - palette]);
        }
    }
    return image;
}

} // namespace

QIcon BuildIcon(int iconId, int smallIconId) {
    QIcon result;
    for (int id : {iconId, smallIconId})
        if (const IconTemplate* icon = FindIconTemplate(id))
            result.addPixmap(QPixmap::fromImage(IconImage(*icon)));
    return result;
}
