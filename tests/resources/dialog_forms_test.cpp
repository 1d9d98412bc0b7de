// Every dialog template exists and has the form its dialog procedure and the
// window-system layer rely on.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The whole style word that an edit box must have. ControlsAreWellFormed compares it with ==, so
// one flag more or less fails; the one addition it accepts is ES_NUMBER.
constexpr unsigned EditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER;
// Flags common to all the dialogs. The tests compare for equality, so the deviations of 160 and
// 103 have to be added explicitly where they are checked.
constexpr unsigned FormStyle = WS_POPUP | DS_MODALFRAME | DS_SETFONT;

// Every dialog the program opens.
const int AllDialogs[] = {103, 135, 144, 150, 151, 152, 153, 154, 155, 156,
                          157, 158, 159, 160, 162, 163, 164, 165, 166, 167,
                          168, 169, 170, 171, 173, 175, 177, 179, 181, 183};

TEST(DialogTemplates, EveryDialogExistsUnderItsId) {
    for (int id : AllDialogs) {
        const DialogTemplate* d = FindDialogTemplate(id);
        // Ends the test at the first missing id, before d is dereferenced. The later tests in this
        // file dereference the lookup result without a check of their own, so a missing template
        // shows up clearly only here.
        ASSERT_NE(d, nullptr) << id;
        EXPECT_EQ(d->id, id);
        EXPECT_GT(d->controlCount, 0) << id;
    }
}

TEST(DialogTemplates, MissingIdsFindNothing) {
    // Zero, gaps between used ids and the id just past the last one, so a lookup that fell back to
    // a neighbour or to a default entry would fail.
    for (int id : {0, 104, 161, 172, 174, 176, 178, 180, 182, 184})
        EXPECT_EQ(FindDialogTemplate(id), nullptr) << id;
}

TEST(DialogTemplates, AllButTheAboutBoxShareTheCommonForm) {
    for (int id : AllDialogs) {
        if (id == 103)
            continue;
        SCOPED_TRACE(id);
        const DialogTemplate& d = *FindDialogTemplate(id);
        // For 160 this is FormStyle with DS_CENTER added, for the others FormStyle alone, so a
        // stray DS_CENTER on another dialog fails as well.
        const unsigned expected = FormStyle | (id == 160 ? DS_CENTER : 0u);
        EXPECT_EQ(d.style, expected);
        EXPECT_EQ(d.caption, nullptr);
        EXPECT_STREQ(d.font, "Courier New");
        EXPECT_EQ(d.pointSize, 10);
        EXPECT_EQ(d.x, 0);
        EXPECT_EQ(d.y, 0);
    }
}

TEST(DialogTemplates, AboutBoxHasCaptionSystemMenuAndSystemFont) {
    const DialogTemplate& d = *FindDialogTemplate(103);
    EXPECT_EQ(d.style, FormStyle | WS_CAPTION | WS_SYSMENU);
    EXPECT_STREQ(d.caption, "About");
    EXPECT_STREQ(d.font, "System");
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.x, 22);
    EXPECT_EQ(d.y, 17);
    EXPECT_EQ(d.width, 230);
    EXPECT_EQ(d.height, 75);
}

TEST(DialogTemplates, ControlsAreWellFormed) {
    for (int id : AllDialogs) {
        SCOPED_TRACE(id);
        const DialogTemplate& d = *FindDialogTemplate(id);
        // Ids have to be unique within one dialog, not across dialogs, so the set starts empty for
        // each: 1064 is the OK button in all of 150 to 154.
        std::set<int> ids;
        int defaults = 0;
        for (int i = 0; i < d.controlCount; ++i) {
            const ControlTemplate& c = d.controls[i];
            SCOPED_TRACE(i);
            ASSERT_NE(c.text, nullptr);
            // NoControlId may repeat, since several labels can go without an id; other ids fail on
            // their second insert.
            if (c.id != NoControlId) {
                EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id << " twice";
            }
            EXPECT_GE(c.x, 0);
            EXPECT_GE(c.y, 0);
            // Touching the edge is allowed: in the 230 wide about box, a control at x 180 with
            // width 50 still fits, with width 51 it does not.
            EXPECT_LE(c.x + c.width, d.width);
            EXPECT_LE(c.y + c.height, d.height);
            switch (c.cls) {
            case ClassEdit:
                EXPECT_NE(c.id, NoControlId);
                EXPECT_STREQ(c.text, "");
                EXPECT_TRUE(c.style == EditStyle || c.style == (EditStyle | ES_NUMBER));
                break;
            case ClassStatic:
                EXPECT_TRUE(c.style == SS_LEFT || c.style == SS_CENTER || c.style == SS_RIGHT);
                break;
            case ClassButton:
                EXPECT_NE(c.id, NoControlId);
                EXPECT_TRUE(c.style == BS_PUSHBUTTON || c.style == BS_DEFPUSHBUTTON);
                // The comparison adds 1 for a default button and 0 for a plain one.
                defaults += c.style == BS_DEFPUSHBUTTON;
                break;
            }
        }
        // DefaultButtonsAndDigitsOnlyEdits depends on this: its checks of id and text run once per
        // default button found, so with none they would be skipped silently.
        EXPECT_EQ(defaults, 1);
    }
}

// Which button is the default, what it reads, and which edits take digits only.
TEST(DialogTemplates, DefaultButtonsAndDigitsOnlyEdits) {
    // The Mode S dialogs absent from this table are compared with 168 or 183, styles included, in
    // the variants tests.
    const struct {
        int dialog, defaultId;
        const char* defaultText;
        std::set<int> digitsOnly;
    } cases[] = {
        {103, AboutOkId, "OK", {}},
        {158, 1081, "OK", {}},
        {159, 1082, "Replace Data", {}},
        {160, 1085, "Yes", {}},
        {155, 1073, "OK", {1072}},
        {156, 1077, "OK", {1075, 1076}},
        {157, 1008, "OK", {1007}},
        {154, 1064, "OK", {}},
        {150, 1064, "OK", {}},
        {151, 1064, "OK", {}},
        {152, 1064, "OK", {}},
        {153, 1064, "OK", {}},
        {135, 1052, "OK", {1048}},
        {144, 1052, "OK", {1048, 1049}},
        {168,
         1035,
         "OK",
         {1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1036, 1037, 1038, 1040, 1041, 1042, 1043,
          1044}},
        {183, 1046, "OK", {1088, 1089, 1090, 1045, 1048, 1049, 1050, 1051}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const DialogTemplate& d = *FindDialogTemplate(c.dialog);
        std::set<int> digitsOnly;
        for (int i = 0; i < d.controlCount; ++i) {
            const ControlTemplate& k = d.controls[i];
            if (k.cls == ClassButton && k.style == BS_DEFPUSHBUTTON) {
                EXPECT_EQ(k.id, c.defaultId);
                EXPECT_STREQ(k.text, c.defaultText);
            }
            if (k.cls == ClassEdit && (k.style & ES_NUMBER))
                digitsOnly.insert(k.id);
        }
        // Comparing whole sets catches a lost ES_NUMBER and an unwanted one alike: 144 must yield
        // exactly 1048 and 1049, while 135, which has no mask edit, must yield 1048 alone.
        EXPECT_EQ(digitsOnly, c.digitsOnly);
    }
}

} // namespace
