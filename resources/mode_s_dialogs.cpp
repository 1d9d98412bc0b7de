// The Mode S 112 and Mode S 56 configuration dialogs. Each family has one
// resource per combination of preamble field, mask field and inverted-bit
// row; the preamble and checksum toggles name the current setting. The code mode button's
// "Increment Data" is a placeholder that the dialog overwrites.
#include "resources/catalogue.h"

namespace {

// Each toggle has one text per setting; Toggled pairs them into the four button rows.
constexpr const char* FixedPreamble = "Fixed Preamble";
constexpr const char* RandomPreamble = "Random Preamble";
constexpr const char* CalcCksum = "Calc Cksum";
constexpr const char* RawCksum = "Raw Cksum";

// Labels at the same place in both families.
constexpr ControlTemplate PreambleLabel = Label(NoControlId, "Preamble", 8, 17, 33, 8);
// A label sits 2 units below the top of its edit so that the two centre on one line: the code edit
// spans 32 to 44 and this label 34 to 42, both centred on 38.
constexpr ControlTemplate CodeLabel = Label(NoControlId, "Code", 8, 34, 17, 8);
constexpr ControlTemplate MaskLabel = Label(NoControlId, "Mask", 8, 51, 17, 8);

// Two rows of four bit-number fields, 20 units apart and 12 below each other.
constexpr std::array<ControlTemplate, 8> BitFields(const int (&ids)[BitFieldCount], int x, int y) {
    // The ids are taken row by row, which is also the tab order. With x = 86 and y = 75, ids[0] to
    // ids[3] stand at x 86, 106, 126 and 146 on y 75, and ids[4] to ids[7] at the same x positions
    // on y 87.
    return Rows(Edit(ids[0], x, y, 20, 12, NumberEditStyle),
                Edit(ids[1], x + 20, y, 20, 12, NumberEditStyle),
                Edit(ids[2], x + 40, y, 20, 12, NumberEditStyle),
                Edit(ids[3], x + 60, y, 20, 12, NumberEditStyle),
                Edit(ids[4], x, y + 12, 20, 12, NumberEditStyle),
                Edit(ids[5], x + 20, y + 12, 20, 12, NumberEditStyle),
                Edit(ids[6], x + 40, y + 12, 20, 12, NumberEditStyle),
                Edit(ids[7], x + 60, y + 12, 20, 12, NumberEditStyle));
}

// The row of buttons with the title among them: OK, title, the preamble
// toggle, code mode, Cancel and the checksum toggle, in that order.
struct ButtonRow {
    // Both families fill this in, so one set of helpers can build the button rows of either. The
    // two toggles are given without text, which Buttons supplies.
    ControlTemplate ok, title, preambleToggle, codeMode, cancel, cksumToggle;
};

// The control is taken by value, so the row it came from keeps its empty text and can be reused
// for the next combination. Only the pointer is stored, so the text must last as long as the
// dialog data.
constexpr ControlTemplate WithText(ControlTemplate c, const char* text) {
    c.text = text;
    return c;
}

// Keeps the order of ButtonRow's members, since a control's place in the array is its place in the
// tab order.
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
    // The four results have the same type, so they must be listed in the member order of
    // ToggledButtons: fixedCalc, fixedRaw, randomCalc, randomRaw. Two swapped by mistake would
    // still compile and put the wrong words on the buttons.
    return {Buttons(row, FixedPreamble, CalcCksum), Buttons(row, FixedPreamble, RawCksum),
            Buttons(row, RandomPreamble, CalcCksum), Buttons(row, RandomPreamble, RawCksum)};
}

// --- Mode S 112, 182 x 168 ---------------------------------------------------------
namespace s112 {

// Both namespaces use the name Id for their own control table. The tables overlap in value (1040
// is an inverted-bit field here but the preamble field in Mode S 56), so an id means something
// only together with its block.
constexpr const ModeSControlIds& Id = ModeS112Controls;
constexpr ControlTemplate Preamble = Edit(Id.preamble, 43, 15, 17, 12);
constexpr ControlTemplate Code = Edit(Id.code, 36, 32, 139, 12);
constexpr ControlTemplate Mask = Edit(Id.mask, 36, 49, 139, 12);

// Eight fields and their heading, nine controls in all. The heading is 8 units high at y 67, so it
// ends at 75, where the fields begin.
constexpr auto Dropped =
    Join(BitFields(Id.dropped, 86, 75), Rows(Label(NoControlId, "Dropped Bits", 103, 67, 49, 8)));

constexpr auto Inverted = Join(BitFields(Id.inverted, 86, 113),
                               Rows(Label(NoControlId, "Inverted Bits", 103, 105, 53, 8)));

// OK is one unit shorter than Cancel and starts one lower, so their bottom edges line up: 148 + 13
// and 147 + 14 are both 161.
constexpr ButtonRow Row = {DefaultButton(Id.ok, "OK", 25, 148, 60, 13),
                           Label(NoControlId, "Mode S 112 Bit Configuration", 42, 2, 113, 8),
                           Button(Id.preambleToggle, "", 68, 14, 65, 14),
                           Button(Id.codeMode, "Increment Data", 7, 74, 60, 14),
                           Button(Id.cancel, "Cancel", 103, 147, 60, 14),
                           Button(Id.checksumToggle, "", 7, 113, 60, 14)};
constexpr ToggledButtons With = Toggled(Row);

// The variants, named by the preamble (P), mask (M) and inverted bits (I) they show.
constexpr auto Plain = Join(Rows(Code, CodeLabel), Dropped, With.randomRaw);
// The layout fixes the toggle texts. A variant with the preamble field reads "Fixed Preamble" and
// one without it "Random Preamble"; likewise the inverted-bit row goes with "Calc Cksum" and its
// absence with "Raw Cksum". The mask field affects neither text.
constexpr auto P = Join(Rows(Preamble, Code, PreambleLabel, CodeLabel), Dropped, With.fixedRaw);
constexpr auto M = Join(Rows(Code, Mask, CodeLabel, MaskLabel), Dropped, With.randomRaw);
constexpr auto PM =
    Join(Rows(Preamble, Code, Mask, PreambleLabel, CodeLabel, MaskLabel), Dropped, With.fixedRaw);
// The inverted-bit fields are joined after the buttons, so they come last in the tab order
// although they stand above OK and Cancel.
constexpr auto I = Join(Rows(Code, CodeLabel), Dropped, With.randomCalc, Inverted);
constexpr auto PI =
    Join(Rows(Preamble, Code, PreambleLabel, CodeLabel), Dropped, With.fixedCalc, Inverted);
constexpr auto MI =
    Join(Rows(Code, Mask, CodeLabel, MaskLabel), Dropped, With.randomCalc, Inverted);
// The fullest layout: 6 controls, 9 for the dropped bits, 6 buttons and 9 for the inverted bits
// make 30.
constexpr auto PMI = Join(Rows(Preamble, Code, Mask, PreambleLabel, CodeLabel, MaskLabel), Dropped,
                          With.fixedCalc, Inverted);

template <std::size_t N>
constexpr DialogTemplate Variant(bool p, bool m, bool i, const std::array<ControlTemplate, N>& c) {
    // The flags choose only the dialog id, and nothing checks them against the controls in c, so
    // both must name the same variant. For PI the index is 1 + 0 + 4 = 5, which gives dialog 164.
    return Dialog(ModeS112DialogIds[ModeSVariant(p, m, i)], 182, 168, c);
}

} // namespace s112

// --- Mode S 56, 162 x 142 -----------------------------------------------------------
namespace s56 {

constexpr const ModeSControlIds& Id = ModeS56Controls;
constexpr ControlTemplate Preamble = Edit(Id.preamble, 43, 15, 17, 12);
// Same position as in Mode S 112 but 72 units wide instead of 139, as the mask below.
constexpr ControlTemplate Code = Edit(Id.code, 36, 32, 72, 12);
constexpr ControlTemplate Mask = Edit(Id.mask, 36, 49, 72, 12);

constexpr auto Inverted =
    Join(BitFields(Id.inverted, 75, 89), Rows(Label(NoControlId, "Inverted Bits", 92, 81, 53, 8)));

// The bottom edges of OK and Cancel line up here too, at 135.
constexpr ButtonRow Row = {DefaultButton(Id.ok, "OK", 12, 122, 60, 13),
                           Label(NoControlId, "Mode S 56 Bit Configuration", 28, 2, 109, 8),
                           Button(Id.preambleToggle, "", 72, 14, 65, 14),
                           Button(Id.codeMode, "Increment Data", 7, 67, 60, 14),
                           Button(Id.cancel, "Cancel", 90, 121, 60, 14),
                           Button(Id.checksumToggle, "", 7, 91, 60, 14)};
constexpr ToggledButtons With = Toggled(Row);

// Same scheme as in s112 without the dropped-bit group, so this smallest layout has 8 controls and
// PMI has 21.
constexpr auto Plain = Join(Rows(Code, CodeLabel), With.randomRaw);
constexpr auto P = Join(Rows(Preamble, Code, PreambleLabel, CodeLabel), With.fixedRaw);
constexpr auto M = Join(Rows(Code, Mask, CodeLabel, MaskLabel), With.randomRaw);
constexpr auto PM =
    Join(Rows(Preamble, Code, Mask, PreambleLabel, CodeLabel, MaskLabel), With.fixedRaw);
constexpr auto I = Join(Rows(Code, CodeLabel), With.randomCalc, Inverted);
constexpr auto PI = Join(Rows(Preamble, Code, PreambleLabel, CodeLabel), With.fixedCalc, Inverted);
constexpr auto MI = Join(Rows(Code, Mask, CodeLabel, MaskLabel), With.randomCalc, Inverted);
constexpr auto PMI =
    Join(Rows(Preamble, Code, Mask, PreambleLabel, CodeLabel, MaskLabel), With.fixedCalc, Inverted);

template <std::size_t N>
constexpr DialogTemplate Variant(bool p, bool m, bool i, const std::array<ControlTemplate, N>& c) {
    // The same index selects from this block's own table: MI gives 2 + 4 = 6, dialog 179.
    return Dialog(ModeS56DialogIds[ModeSVariant(p, m, i)], 162, 142, c);
}

} // namespace s56

// Each block runs through ModeSVariant's indices 0 to 7, but the look-up goes by id, so the order
// carries no meaning. The size is fixed at 16: one entry too many does not compile, while a
// forgotten one would leave a zeroed template at the end without any error.
constexpr std::array<DialogTemplate, 2 * ModeSVariantCount> List = {
    s112::Variant(false, false, false, s112::Plain), s112::Variant(true, false, false, s112::P),
    s112::Variant(false, true, false, s112::M),      s112::Variant(true, true, false, s112::PM),
    s112::Variant(false, false, true, s112::I),      s112::Variant(true, false, true, s112::PI),
    s112::Variant(false, true, true, s112::MI),      s112::Variant(true, true, true, s112::PMI),
    s56::Variant(false, false, false, s56::Plain),   s56::Variant(true, false, false, s56::P),
    s56::Variant(false, true, false, s56::M),        s56::Variant(true, true, false, s56::PM),
    s56::Variant(false, false, true, s56::I),        s56::Variant(true, false, true, s56::PI),
    s56::Variant(false, true, true, s56::MI),        s56::Variant(true, true, true, s56::PMI),
};

} // namespace

// FindDialogTemplate reaches the dialogs through this group; the list itself stays private to the
// file.
extern const DialogGroup ModeSDialogs = Group(List);
