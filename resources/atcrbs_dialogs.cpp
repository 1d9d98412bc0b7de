// The ATCRBS configuration dialogs: 144 with the mask of the varying code
// modes, 135 without it for Fixed Code. The mode button's "Increment Data" is
// a placeholder that the dialog overwrites.
#include "resources/catalogue.h"

namespace {

constexpr ControlTemplate Title = Label(NoControlId, "ATCRBS Configuration", 42, 2, 81, 8);
constexpr ControlTemplate Mask = Edit(1049, 64, 30, 37, 12, NumberEditStyle);
constexpr ControlTemplate Code = Edit(1048, 64, 13, 37, 12, NumberEditStyle);
constexpr ControlTemplate MaskLabel = Label(NoControlId, "Mask", 36, 32, 17, 8);
constexpr ControlTemplate Ok = DefaultButton(1052, "OK", 15, 75, 60, 13);
constexpr ControlTemplate ModeButton = Button(1050, "Increment Data", 51, 48, 60, 14);
constexpr ControlTemplate Cancel = Button(1053, "Cancel", 90, 74, 60, 14);
constexpr ControlTemplate CodeLabel = Label(NoControlId, "Code", 36, 15, 17, 8);

constexpr auto WithMask = Rows(Title, Mask, Code, MaskLabel, Ok, ModeButton, Cancel, CodeLabel);
constexpr auto WithoutMask = Rows(Title, Code, Ok, ModeButton, Cancel, CodeLabel);

constexpr std::array<DialogTemplate, 2> List = {
    Dialog(144, 168, 95, WithMask),
    Dialog(135, 168, 95, WithoutMask),
};

} // namespace

extern const DialogGroup AtcrbsDialogs = Group(List);
