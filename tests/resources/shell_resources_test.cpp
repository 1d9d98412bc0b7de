// The main window's menu, accelerators, strings and icons.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One menu item with its popup's title repeated beside it, which lets the two-level menu be
// compared as a flat list. The strings are borrowed pointers, so they are compared with
// EXPECT_STREQ.
struct ExpectedItem {
    const char* popup;
    const char* text;
    int command;
};

// Popups and items in the order the menu bar shows them.
const ExpectedItem MenuOrder[] = {
    {"&File", "E&xit", 105},
    {"&File", "&Open", 32897},
    {"&File", "Save", 32771},
    {"&Chassis", "&Number", 32773},
    {"&Type", "&Mode S 112", 32877},
    {"&Type", "Mode &S 56", 32879},
    {"&Type", "&ATCRBS", 32881},
    {"&Type", "&Pulse", 32883},
    {"&Delay/Amplitude", "&Delay", 32894},
    {"&Delay/Amplitude", "&Amplitude", 32885},
    {"&Add Entries", "&Create Entries", 32889},
    {"&Add Entries", "&Repeat Timing", 32886},
    {"&Edit", "&Number", 32890},
    {"&Edit", "&Delete", 32891},
    {"&Edit", "&Multiple Delete", 32896},
    {"&Help", "&About ...", 104},
};

TEST(MainMenu, PopupsAndItemsInOrderWithTheirCommands) {
    const MenuTemplate* menu = FindMenuTemplate(109);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->id, 109);
    // Flattening keeps the order of popups and of items, so an item that moves within its popup or
    // to another one fails at its position.
    std::vector<ExpectedItem> actual;
    for (int p = 0; p < menu->popupCount; ++p) {
        const MenuPopupTemplate& popup = menu->popups[p];
        // A popup without items would leave no trace in the flat list, so it has to be rejected
        // here.
        ASSERT_GT(popup.itemCount, 0) << popup.title;
        for (int i = 0; i < popup.itemCount; ++i)
            actual.push_back({popup.title, popup.items[i].text, popup.items[i].command});
    }
    // Fatal, since the loop below reads MenuOrder at each position of actual.
    ASSERT_EQ(actual.size(), std::size(MenuOrder));
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(actual[i].popup, MenuOrder[i].popup);
        EXPECT_STREQ(actual[i].text, MenuOrder[i].text);
        EXPECT_EQ(actual[i].command, MenuOrder[i].command);
    }
    // Two neighbouring popups with the same title would flatten to the same list as one, so the
    // number of popups is checked separately.
    EXPECT_EQ(menu->popupCount, 7);
}

TEST(MainMenu, OnlyMenu109Exists) {
    EXPECT_EQ(FindMenuTemplate(108), nullptr);
    EXPECT_EQ(FindMenuTemplate(0), nullptr);
}

TEST(Accelerators, QuestionMarkAndSlashWithAltOpenAbout) {
    // The number 109 also names the menu and a string; each kind of resource has its own lookup,
    // so equal ids do not clash.
    const AcceleratorTable* table = FindAcceleratorTable(109);
    ASSERT_NE(table, nullptr);
    // Guards the direct reads of keys[0] and keys[1]. Both must send 104, the command of the About
    // item in MenuOrder.
    ASSERT_EQ(table->keyCount, 2);
    EXPECT_EQ(table->keys[0].key, '?');
    EXPECT_EQ(table->keys[0].command, 104);
    EXPECT_EQ(table->keys[1].key, '/');
    EXPECT_EQ(table->keys[1].command, 104);
    EXPECT_EQ(FindAcceleratorTable(110), nullptr);
}

TEST(Strings, TitleAndClassName) {
    ASSERT_NE(FindStringResource(103), nullptr);
    ASSERT_NE(FindStringResource(109), nullptr);
    EXPECT_STREQ(FindStringResource(103), "Korvane");
    EXPECT_STREQ(FindStringResource(109), "KORVANE");
    EXPECT_EQ(FindStringResource(104), nullptr);
}

TEST(Icons, ClassIconAndSmallIconAreWellFormed) {
    const struct { int id, size; } cases[] = {{132, 32}, {135, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const IconTemplate* icon = FindIconTemplate(c.id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->width, c.size);
        EXPECT_EQ(icon->height, c.size);
        // Pixels are stored as characters: a character's position in the palette string is the
        // index of its value in colours.
        const std::string palette = icon->palette;
        std::string used;
        for (int y = 0; y < icon->height; ++y) {
            ASSERT_NE(icon->rows[y], nullptr);
            // The exact length must hold before the inner loop and the corner and centre lookups
            // index into the row.
            ASSERT_EQ(std::strlen(icon->rows[y]), static_cast<std::size_t>(icon->width)) << y;
            for (int x = 0; x < icon->width; ++x) {
                const char pixel = icon->rows[y][x];
                EXPECT_NE(palette.find(pixel), std::string::npos) << x << "," << y;
                // Adds a character at its first appearance only, so the size of used is the number
                // of different palette entries in the picture.
                if (used.find(pixel) == std::string::npos)
                    used += pixel;
            }
        }
        EXPECT_GE(used.size(), 3u) << "an image, not a flat square";
        // Clear corners, an opaque centre.
        const unsigned corner = icon->colours[palette.find(icon->rows[0][0])];
        // Half of each size picks the middle pixel: row 16, column 16 in the 32 pixel icon and row
        // 8, column 8 in the 16 pixel one.
        const unsigned centre =
            icon->colours[palette.find(icon->rows[icon->height / 2][icon->width / 2])];
        // The top byte of a colour is its opacity, 0 for clear and 0xFF for opaque; the shift by
        // 24 discards the colour channels.
        EXPECT_EQ(corner >> 24, 0u);
        EXPECT_EQ(centre >> 24, 0xFFu);
    }
    EXPECT_EQ(FindIconTemplate(133), nullptr);
}

} // namespace
