// The ATCRBS configuration dialogs: with the mask of the varying code modes,
// and without it for Fixed Code. The mode button's "Increment Data" is
// a placeholder that the dialog overwrites.
#include "resources/catalogue.h"

namespace {

constexpr ControlTemplate Title = Label(NoControlId, "ATCRBS Configuration", 42, 2, 81, 8);
constexpr ControlTemplate Mask = Edit(AtcrbsMaskEdit, 64, 30, 37, 12, NumberEditStyle);
constexpr ControlTemplate Code = Edit(AtcrbsCodeEdit, 64, 13, 37, 12, NumberEditStyle);
constexpr ControlTemplate MaskLabel = Label(NoControlId, "Mask", 36, 32, 17, 8);
constexpr ControlTemplate Ok = DefaultButton(AtcrbsOkButton, "OK", 15, 75, 60, 13);
constexpr ControlTemplate ModeButton = Button(AtcrbsModeButton, "Increment Data", 51, 48, 60, 14);
constexpr ControlTemplate Cancel = Button(AtcrbsCancelButton, "Cancel", 90, 74, 60, 14);
constexpr ControlTemplate CodeLabel = Label(NoControlId, "Code", 36, 15, 17, 8);

constexpr auto WithMask = Rows(Title, Mask, Code, MaskLabel, Ok, ModeButton, Cancel, CodeLabel);
constexpr auto WithoutMask = Rows(Title, Code, Ok, ModeButton, Cancel, CodeLabel);

constexpr std::array<DialogTemplate, 2> List = {
    Dialog(AtcrbsMaskDialogId, 168, 95, WithMask),
    Dialog(AtcrbsFixedDialogId, 168, 95, WithoutMask),
};

} // namespace

extern const DialogGroup AtcrbsDialogs = Group(List);
