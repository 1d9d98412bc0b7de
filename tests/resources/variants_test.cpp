// The configuration dialogs that exist in several variants: each variant is
// its family's full template with some groups of controls left out and some
// texts changed, and nothing else differs. The full templates keep the tab
// order the dialogs are designed for.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A control's identity for order checks: its id, or its text when it has none.
std::string Name(const ControlTemplate& c) {
    // The id wins over the text, so a button whose caption differs between variants keeps its
    // name. An edit with id 1034 is named "1034", its label without an id "Preamble".
    return c.id == NoControlId ? std::string(c.text) : std::to_string(c.id);
}

// Names in template order. The dialog must exist, as the lookup result is dereferenced unchecked.
std::vector<std::string> TabOrder(int dialog) {
    std::vector<std::string> names;
    const DialogTemplate& d = *FindDialogTemplate(dialog);
    for (int i = 0; i < d.controlCount; ++i)
        names.push_back(Name(d.controls[i]));
    return names;
}

// A group of controls that a variant shows or leaves out, by id or, for
// statics without one, by text.
struct ControlGroup {
    std::set<std::string> names;
    // A name that matches no control goes unnoticed here and would simply drop nothing, which is
    // why the tests also count each group's members with CountIn.
    bool Has(const ControlTemplate& c) const { return names.count(Name(c)) != 0; }
};

// What a variant does to its family's full template: drop the groups it does
// not show, rewrite some texts, renumber some ids.
struct Change {
    // Not owned: the groups must outlive the Change that points to them.
    std::vector<const ControlGroup*> dropped;
    std::map<int, std::string> texts; // id -> text
    std::map<int, int> ids;           // index in the full template -> id
};

// Builds the control list a variant should have. The order of steps matters: dropping looks at the
// full template's names, renumbering comes next, and texts are looked up by the new id. A replaced
// text points into the strings of change, so the result must not be used after change is gone.
std::vector<ControlTemplate> Derive(int full, const Change& change) {
    std::vector<ControlTemplate> out;
    const DialogTemplate& d = *FindDialogTemplate(full);
    for (int i = 0; i < d.controlCount; ++i) {
        // A copy, so the edits below leave the full template untouched.
        ControlTemplate c = d.controls[i];
        bool drop = false;
        for (const ControlGroup* g : change.dropped)
            drop = drop || g->Has(c);
        if (drop)
            continue;
        // i counts positions in the full template, so controls dropped earlier do not shift the
        // keys.
        if (change.ids.count(i))
            c.id = change.ids.at(i);
        if (change.texts.count(c.id))
            c.text = change.texts.at(c.id).c_str();
        out.push_back(c);
    }
    return out;
}

// Checks a variant against the list derived from its full template. Dialog size and control
// positions must be equal too, so a variant that leaves out a group keeps the space empty and
// moves nothing up.
void ExpectVariant(int variant, int full, const Change& change) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    const DialogTemplate* v = FindDialogTemplate(variant);
    const DialogTemplate* f = FindDialogTemplate(full);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(v->width, f->width);
    EXPECT_EQ(v->height, f->height);
    EXPECT_EQ(v->style, f->style);
    const std::vector<ControlTemplate> expected = Derive(full, change);
    // Fatal because the loop indexes expected by the variant's positions; it also catches a group
    // that should have been dropped but is still there.
    ASSERT_EQ(v->controlCount, static_cast<int>(expected.size()));
    for (int i = 0; i < v->controlCount; ++i) {
        const ControlTemplate& a = v->controls[i];
        const ControlTemplate& e = expected[i];
        SCOPED_TRACE("control " + std::to_string(i) + " " + Name(e));
        EXPECT_EQ(a.cls, e.cls);
        EXPECT_EQ(a.id, e.id);
        EXPECT_STREQ(a.text, e.text);
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.y, e.y);
        EXPECT_EQ(a.width, e.width);
        EXPECT_EQ(a.height, e.height);
        EXPECT_EQ(a.style, e.style);
    }
}

int CountIn(int dialog, const ControlGroup& g) {
    const DialogTemplate& d = *FindDialogTemplate(dialog);
    int n = 0;
    for (int i = 0; i < d.controlCount; ++i)
        n += g.Has(d.controls[i]);
    return n;
}

// --- Mode S -----------------------------------------------------------------------

struct ModeSFamily {
    // The two toggles are ids of controls that belong to none of the groups, so they survive in
    // each variant and only their texts change.
    int full;
    ControlGroup preamble, mask, inverted;
    int preambleToggle, cksumToggle;
};

// The inverted bits skip 1039, which is the preamble toggle. Ids have meaning only within a
// family: 1040 is an inverted bit here but the preamble edit in ModeS56, so the groups cannot be
// shared.
const ModeSFamily ModeS112 = {
    168,
    {{"1034", "Preamble"}},
    {{"1011", "Mask"}},
    {{"1036", "1037", "1038", "1040", "1041", "1042", "1043", "1044", "Inverted Bits"}},
    1039,
    32856};

const ModeSFamily ModeS56 = {
    183,
    {{"1040", "Preamble"}},
    {{"1043", "Mask"}},
    {{"1088", "1089", "1090", "1045", "1048", "1049", "1050", "1051", "Inverted Bits"}},
    1041,
    32851};

// A true flag means the group is shown, a false one that it is dropped from the full template.
struct ModeSVariant {
    const ModeSFamily* family;
    int id;
    bool preamble, mask, inverted;
    const char* preambleText;
    const char* cksumText;
};

// All eight combinations of the three flags for each family. The texts follow the flags: a shown
// preamble goes with "Fixed Preamble", shown inverted bits with "Calc Cksum", and the mask changes
// no text. The full templates 168 and 183 are listed too; nothing is dropped from them, so their
// rows pin their own two texts.
const ModeSVariant ModeSVariants[] = {
    {&ModeS112, 169, false, false, false, "Random Preamble", "Raw Cksum"},
    {&ModeS112, 165, true, false, false, "Fixed Preamble", "Raw Cksum"},
    {&ModeS112, 163, false, true, false, "Random Preamble", "Raw Cksum"},
    {&ModeS112, 167, true, true, false, "Fixed Preamble", "Raw Cksum"},
    {&ModeS112, 166, false, false, true, "Random Preamble", "Calc Cksum"},
    {&ModeS112, 164, true, false, true, "Fixed Preamble", "Calc Cksum"},
    {&ModeS112, 162, false, true, true, "Random Preamble", "Calc Cksum"},
    {&ModeS112, 168, true, true, true, "Fixed Preamble", "Calc Cksum"},
    {&ModeS56, 170, false, false, false, "Random Preamble", "Raw Cksum"},
    {&ModeS56, 173, true, false, false, "Fixed Preamble", "Raw Cksum"},
    {&ModeS56, 177, false, true, false, "Random Preamble", "Raw Cksum"},
    {&ModeS56, 181, true, true, false, "Fixed Preamble", "Raw Cksum"},
    {&ModeS56, 171, false, false, true, "Random Preamble", "Calc Cksum"},
    {&ModeS56, 175, true, false, true, "Fixed Preamble", "Calc Cksum"},
    {&ModeS56, 179, false, true, true, "Random Preamble", "Calc Cksum"},
    {&ModeS56, 183, true, true, true, "Fixed Preamble", "Calc Cksum"},
};

// Proves that the group names match real controls, since a misspelt one would make the variant
// test drop too little. Preamble and mask are an edit and its label; the inverted group is eight
// bit fields and one label.
TEST(ModeSVariants, FullTemplatesHoldEveryGroup) {
    for (const ModeSFamily* f : {&ModeS112, &ModeS56}) {
        SCOPED_TRACE(f->full);
        EXPECT_EQ(CountIn(f->full, f->preamble), 2);
        EXPECT_EQ(CountIn(f->full, f->mask), 2);
        EXPECT_EQ(CountIn(f->full, f->inverted), 9);
    }
}

TEST(ModeSVariants, EachVariantIsTheFullTemplateWithoutItsHiddenGroups) {
    for (const ModeSVariant& v : ModeSVariants) {
        const ModeSFamily& f = *v.family;
        Change change;
        // With all three flags false, 168 loses 2 + 2 + 9 of its 30 controls and variant 169 must
        // have the remaining 17; likewise 183 goes from 21 to the 8 of 170.
        if (!v.preamble)
            change.dropped.push_back(&f.preamble);
        if (!v.mask)
            change.dropped.push_back(&f.mask);
        if (!v.inverted)
            change.dropped.push_back(&f.inverted);
        change.texts = {{f.preambleToggle, v.preambleText}, {f.cksumToggle, v.cksumText}};
        ExpectVariant(v.id, f.full, change);
    }
}

TEST(ModeSVariants, FullTemplatesInTabOrder) {
    // The variants are compared with the full template only, so an order that was wrong in all of
    // them alike would pass there; this list fixes it independently.
    const std::vector<std::string> s112 = {"1034",
                                           "1010",
                                           "1011",
                                           "Preamble",
                                           "Code",
                                           "Mask",
                                           "1026",
                                           "1027",
                                           "1028",
                                           "1029",
                                           "1030",
                                           "1031",
                                           "1032",
                                           "1033",
                                           "Dropped Bits",
                                           "1035",
                                           "Mode S 112 Bit Configuration",
                                           "1039",
                                           "1019",
                                           "1021",
                                           "32856",
                                           "1036",
                                           "1037",
                                           "1038",
                                           "1040",
                                           "1041",
                                           "1042",
                                           "1043",
                                           "1044",
                                           "Inverted Bits"};
    EXPECT_EQ(TabOrder(168), s112);
    const std::vector<std::string> s56 = {
        "1040",         "1042", "1043", "Preamble",
        "Code",         "Mask", "1046", "Mode S 56 Bit Configuration",
        "1041",         "1044", "1047", "32851",
        "1088",         "1089", "1090", "1045",
        "1048",         "1049", "1050", "1051",
        "Inverted Bits"};
    EXPECT_EQ(TabOrder(183), s56);
}

// Bit fields lie in two lines of four, left to right, in list order.
TEST(ModeSVariants, BitRowsRunLeftToRightTopLineFirst) {
    const struct {
        int dialog;
        std::vector<int> row;
        int x, y;
    } rows[] = {{168, {1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033}, 86, 75},
                {168, {1036, 1037, 1038, 1040, 1041, 1042, 1043, 1044}, 86, 113},
                {183, {1088, 1089, 1090, 1045, 1048, 1049, 1050, 1051}, 75, 89}};
    for (const auto& r : rows) {
        const DialogTemplate& d = *FindDialogTemplate(r.dialog);
        for (std::size_t i = 0; i < r.row.size(); ++i) {
            // Searched by id because the list position says nothing about the place in the row;
            // ids are unique within a dialog, so there is one match at most.
            const ControlTemplate* c = nullptr;
            for (int k = 0; k < d.controlCount; ++k)
                if (d.controls[k].id == r.row[i])
                    c = &d.controls[k];
            ASSERT_NE(c, nullptr) << r.row[i];
            EXPECT_EQ(c->x, r.x + 20 * static_cast<int>(i % 4)) << r.row[i];
            EXPECT_EQ(c->y, r.y + 12 * static_cast<int>(i / 4)) << r.row[i];
            EXPECT_EQ(c->width, 20);
            EXPECT_EQ(c->height, 12);
        }
    }
}

// --- ATCRBS ------------------------------------------------------------------------

TEST(AtcrbsVariants, FixedCodeTemplateLacksOnlyTheMask) {
    // The mask edit and its label. Without them the 8 controls of 144 become the 6 of 135, with
    // all else in place.
    const ControlGroup mask = {{"1049", "Mask"}};
    EXPECT_EQ(CountIn(144, mask), 2);
    ExpectVariant(135, 144, {{&mask}, {}, {}});
    const std::vector<std::string> order = {
        "ATCRBS Configuration", "1049", "1048", "Mask", "1052", "1050", "1053", "Code"};
    EXPECT_EQ(TabOrder(144), order);
}

// --- range dialogs and the single-value dialog ------------------------------------

TEST(RangeVariants, ModesRenumberOrDropTheSecondRow) {
    // The three controls of the second row, dropped together so that no label is left without its
    // edit.
    const ControlGroup secondRow = {{"1061", "1070", "1068"}};
    const ControlGroup modeButton = {{"1062"}};
    // Indices 0 and 1 of the full template 150 are the row 1 and row 2 edits.
    ExpectVariant(151, 150, {{}, {}, {{0, 1059}}});
    // Renumbering goes by index because the old and new ids overlap: 1060 and 1061 become 1059 and
    // 1060, and the new 1060 must not be taken for the old one.
    ExpectVariant(152, 150, {{}, {}, {{0, 1059}, {1, 1060}}});
    ExpectVariant(153, 150, {{&secondRow}, {}, {}});
    // Derived from 153, which the line before has compared with 150, so only the mode button is
    // left to drop. What remains is 1060, 1069, 1064, 1066, 1065, 1067.
    ExpectVariant(154, 153, {{&modeButton}, {}, {}});
    // Also confirms that 1060 and 1061 stand at indices 0 and 1, on which the renumbering above
    // rests.
    const std::vector<std::string> order = {"1060", "1061", "1069", "1070", "1064",
                                            "1066", "1062", "1065", "1067", "1068"};
    EXPECT_EQ(TabOrder(150), order);
}

} // namespace
