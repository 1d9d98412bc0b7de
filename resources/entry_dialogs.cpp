// The range dialogs for amplitude, pulse width and spacing (one per
// variation mode) and the creation / position dialog, which has the
// same layout with a single value and no mode button. The statics "a" and the
// mode button's "Increment Data" are placeholders that the dialogs overwrite.
#include "resources/catalogue.h"

namespace {

constexpr ControlTemplate Row1Value =
    Edit(RangeValueEdit, 55, 15, 66, 12); // fixed value, maximum, spacing
constexpr ControlTemplate Row1Minimum = Edit(RangeLowerEdit, 55, 15, 66, 12); // minimum, start
constexpr ControlTemplate Row2Step = Edit(RangeStepEdit, 55, 32, 66, 12);
constexpr ControlTemplate Row2Maximum = Edit(RangeValueEdit, 55, 32, 66, 12);
constexpr ControlTemplate Row1Label = Label(Row1LabelStatic, "a", 7, 17, 43, 8, SS_RIGHT);
constexpr ControlTemplate Row2Label = Label(Row2LabelStatic, "a", 7, 34, 43, 8, SS_RIGHT);
constexpr ControlTemplate Ok = DefaultButton(RangeOkButton, "OK", 15, 70, 60, 13);
constexpr ControlTemplate Title = Label(DialogTitleStatic, "a", 7, 2, 154, 8, SS_CENTER);
constexpr ControlTemplate ModeButton = Button(RangeModeButton, "Increment Data", 49, 49, 73, 14);
constexpr ControlTemplate Cancel = Button(RangeCancelButton, "Cancel", 94, 69, 60, 14);
constexpr ControlTemplate Row1Unit = Label(Row1UnitStatic, "a", 124, 18, 37, 8);
constexpr ControlTemplate Row2Unit = Label(Row2UnitStatic, "a", 124, 34, 37, 8);

// Decrement and Delay: the start or spacing, and the step or maximum delay.
constexpr auto ValueStepControls = Rows(Row1Value, Row2Step, Row1Label, Row2Label, Ok, Title,
                                        ModeButton, Cancel, Row1Unit, Row2Unit);
// Increment: the start (shown as the minimum) and the step.
constexpr auto MinimumStepControls = Rows(Row1Minimum, Row2Step, Row1Label, Row2Label, Ok, Title,
                                          ModeButton, Cancel, Row1Unit, Row2Unit);
// Random: the minimum and the maximum.
constexpr auto MinimumMaximumControls = Rows(Row1Minimum, Row2Maximum, Row1Label, Row2Label, Ok,
                                             Title, ModeButton, Cancel, Row1Unit, Row2Unit);
// Fixed: the value alone.
constexpr auto FixedControls = Rows(Row1Value, Row1Label, Ok, Title, ModeButton, Cancel, Row1Unit);
// Creation and position: the count or the start time, with no mode.
constexpr auto SingleValueControls = Rows(Row1Value, Row1Label, Ok, Title, Cancel, Row1Unit);

constexpr std::array<DialogTemplate, 5> List = {
    Dialog(RangeDecrementDialogId, 168, 90, ValueStepControls),
    Dialog(RangeIncrementDialogId, 168, 90, MinimumStepControls),
    Dialog(RangeRandomDialogId, 168, 90, MinimumMaximumControls),
    Dialog(RangeFixedDialogId, 168, 90, FixedControls),
    Dialog(OneFieldDialogId, 168, 90, SingleValueControls),
};

} // namespace

extern const DialogGroup EntryDialogs = Group(List);
