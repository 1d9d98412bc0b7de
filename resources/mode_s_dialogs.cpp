// The Mode S configuration dialogs: 162 to 169 for Mode S 112 and 170 to 183
// for Mode S 56. Each family has one resource per combination of preamble
// field, mask field and inverted-bit row; the preamble and checksum toggles
// name the current setting. The code mode button's "Increment Data" is a
// placeholder that the dialog overwrites.
#include "resources/catalogue.h"

namespace {

constexpr const char* FixedPreamble = "Fixed Preamble";
constexpr const char* RandomPreamble = "Random Preamble";
constexpr const char* CalcCksum = "Calc Cksum";
constexpr const char* RawCksum = "Raw Cksum";

// Labels at the same place in both families.
constexpr ControlTemplate PreambleLabel = Label(NoControlId, "Preamble", 8, 17, 33, 8);
constexpr ControlTemplate CodeLabel = Label(NoControlId, "Code", 8, 34, 17, 8);
constexpr ControlTemplate MaskLabel = Label(NoControlId, "Mask", 8, 51, 17, 8);

// A row of four bit-number fields, 20 units apart.
constexpr std::array<ControlTemplate, 4> BitFields(const int (&ids)[4], int x, int y) {
    return Rows(Edit(ids[0], x, y, 20, 12, NumberEditStyle),
                Edit(ids[1], x + 20, y, 20, 12, NumberEditStyle),
                Edit(ids[2], x + 40, y, 20, 12, NumberEditStyle),
                Edit(ids[3], x + 60, y, 20, 12, NumberEditStyle));
}

// The row of buttons with the title among them: OK, title, the preamble
// toggle, code mode, Cancel and the checksum toggle, in that order.
struct ButtonRow {
    ControlTemplate ok, title, preambleToggle, codeMode, cancel, cksumToggle;
};

constexpr ControlTemplate WithText(ControlTemplate c, const char* text) {
    c.text = text;
    return c;
}

constexpr std::array<ControlTemplate, 6> Buttons(const ButtonRow& row, const char* preamble,
                                                 const char* cksum) {
    return Rows(row.ok, row.title, WithText(row.preambleToggle, preamble), row.codeMode, row.cancel,
                WithText(row.cksumToggle, cksum));
}

// The button row as each combination of the two toggles reads.
struct ToggledButtons {
    std::array<ControlTemplate, 6> fixedCalc, fixedRaw, randomCalc, randomRaw;
};

constexpr ToggledButtons Toggled(const ButtonRow& row) {
    return {Buttons(row, FixedPreamble, CalcCksum), Buttons(row, FixedPreamble, RawCksum),
            Buttons(row, RandomPreamble, CalcCksum), Buttons(row, RandomPreamble, RawCksum)};
}

// --- Mode S 112, 182 x 168 ---------------------------------------------------------
namespace s112 {

constexpr ControlTemplate Preamble = Edit(1034, 43, 15, 17, 12);
constexpr ControlTemplate Code = Edit(1010, 36, 32, 139, 12);
constexpr ControlTemplate Mask = Edit(1011, 36, 49, 139, 12);

constexpr auto Dropped =
    Join(BitFields({1026, 1027, 1028, 1029}, 86, 75), BitFields({1030, 1031, 1032, 1033}, 86, 87),
         Rows(Label(NoControlId, "Dropped Bits", 103, 67, 49, 8)));

constexpr auto Inverted =
    Join(BitFields({1036, 1037, 1038, 1040}, 86, 113), BitFields({1041, 1042, 1043, 1044}, 86, 125),
         Rows(Label(NoControlId, "Inverted Bits", 103, 105, 53, 8)));

constexpr ButtonRow Row = {DefaultButton(1035, "OK", 25, 148, 60, 13),
                           Label(NoControlId, "Mode S 112 Bit Configuration", 42, 2, 113, 8),
                           Button(1039, "", 68, 14, 65, 14),
                           Button(1019, "Increment Data", 7, 74, 60, 14),
                           Button(1021, "Cancel", 103, 147, 60, 14),
                           Button(32856, "", 7, 113, 60, 14)};
constexpr ToggledButtons With = Toggled(Row);

constexpr auto Controls169 = Join(Rows(Code, CodeLabel), Dropped, With.randomRaw);
constexpr auto Controls165 =
    Join(Rows(Preamble, Code, PreambleLabel, CodeLabel), Dropped, With.fixedRaw);
constexpr auto Controls163 = Join(Rows(Code, Mask, CodeLabel, MaskLabel), Dropped, With.randomRaw);
constexpr auto Controls167 =
    Join(Rows(Preamble, Code, Mask, PreambleLabel, CodeLabel, MaskLabel), Dropped, With.fixedRaw);
constexpr auto Controls166 = Join(Rows(Code, CodeLabel), Dropped, With.randomCalc, Inverted);
constexpr auto Controls164 =
    Join(Rows(Preamble, Code, PreambleLabel, CodeLabel), Dropped, With.fixedCalc, Inverted);
constexpr auto Controls162 =
    Join(Rows(Code, Mask, CodeLabel, MaskLabel), Dropped, With.randomCalc, Inverted);
constexpr auto Controls168 = Join(Rows(Preamble, Code, Mask, PreambleLabel, CodeLabel, MaskLabel),
                                  Dropped, With.fixedCalc, Inverted);

} // namespace s112

// --- Mode S 56, 162 x 142 -----------------------------------------------------------
namespace s56 {

constexpr ControlTemplate Preamble = Edit(1040, 43, 15, 17, 12);
constexpr ControlTemplate Code = Edit(1042, 36, 32, 72, 12);
constexpr ControlTemplate Mask = Edit(1043, 36, 49, 72, 12);

constexpr auto Inverted =
    Join(BitFields({1088, 1089, 1090, 1045}, 75, 89), BitFields({1048, 1049, 1050, 1051}, 75, 101),
         Rows(Label(NoControlId, "Inverted Bits", 92, 81, 53, 8)));

constexpr ButtonRow Row = {DefaultButton(1046, "OK", 12, 122, 60, 13),
                           Label(NoControlId, "Mode S 56 Bit Configuration", 28, 2, 109, 8),
                           Button(1041, "", 72, 14, 65, 14),
                           Button(1044, "Increment Data", 7, 67, 60, 14),
                           Button(1047, "Cancel", 90, 121, 60, 14),
                           Button(32851, "", 7, 91, 60, 14)};
constexpr ToggledButtons With = Toggled(Row);

constexpr auto Controls170 = Join(Rows(Code, CodeLabel), With.randomRaw);
constexpr auto Controls173 = Join(Rows(Preamble, Code, PreambleLabel, CodeLabel), With.fixedRaw);
constexpr auto Controls177 = Join(Rows(Code, Mask, CodeLabel, MaskLabel), With.randomRaw);
constexpr auto Controls181 =
    Join(Rows(Preamble, Code, Mask, PreambleLabel, CodeLabel, MaskLabel), With.fixedRaw);
constexpr auto Controls171 = Join(Rows(Code, CodeLabel), With.randomCalc, Inverted);
constexpr auto Controls175 =
    Join(Rows(Preamble, Code, PreambleLabel, CodeLabel), With.fixedCalc, Inverted);
constexpr auto Controls179 =
    Join(Rows(Code, Mask, CodeLabel, MaskLabel), With.randomCalc, Inverted);
constexpr auto Controls183 =
    Join(Rows(Preamble, Code, Mask, PreambleLabel, CodeLabel, MaskLabel), With.fixedCalc, Inverted);

} // namespace s56

constexpr std::array<DialogTemplate, 16> List = {
    Dialog(169, 182, 168, s112::Controls169), Dialog(165, 182, 168, s112::Controls165),
    Dialog(163, 182, 168, s112::Controls163), Dialog(167, 182, 168, s112::Controls167),
    Dialog(166, 182, 168, s112::Controls166), Dialog(164, 182, 168, s112::Controls164),
    Dialog(162, 182, 168, s112::Controls162), Dialog(168, 182, 168, s112::Controls168),
    Dialog(170, 162, 142, s56::Controls170),  Dialog(173, 162, 142, s56::Controls173),
    Dialog(177, 162, 142, s56::Controls177),  Dialog(181, 162, 142, s56::Controls181),
    Dialog(171, 162, 142, s56::Controls171),  Dialog(175, 162, 142, s56::Controls175),
    Dialog(179, 162, 142, s56::Controls179),  Dialog(183, 162, 142, s56::Controls183),
};

} // namespace

extern const DialogGroup ModeSDialogs = Group(List);
