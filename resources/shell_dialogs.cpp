// The shell's small dialogs: message, replace or append, save changes,
// About, go to record, multiple delete and chassis count.
#include "resources/catalogue.h"

namespace {

// The text is empty here, and the control has an id of its own so that the message can be set at
// run time. The label is 266 wide in a dialog of 280, which leaves 7 units on either side.
constexpr auto MessageControls = Rows(Label(MessageTextControl, "", 7, 7, 266, 62),
                                      DefaultButton(MessageOkButton, "OK", 112, 72, 60, 13));

// The buttons are stacked, and the last ends at 45 + 14 = 59, leaving 7 units below it in a height
// of 66.
constexpr auto ReplaceAppendControls =
    Rows(DefaultButton(ReplaceButton, "Replace Data", 7, 7, 73, 13),
         Button(AppendButton, "Append Data", 7, 26, 73, 14),
         Button(ReplaceAppendCancelButton, "Cancel", 7, 45, 73, 14));

// The question is fixed text, so it needs no id. The default button is 13 high and the others 14,
// hence its y one lower: all three end at 39.
constexpr auto SaveChangesControls = Rows(
    Label(NoControlId, "Do you want to save the changes?", 42, 4, 129, 8, SS_CENTER),
    DefaultButton(SaveYesButton, "Yes", 7, 26, 60, 13), Button(SaveNoButton, "No", 78, 25, 60, 14),
    Button(SaveCancelButton, "Cancel", 150, 25, 60, 14));

constexpr auto AboutControls = Rows(Label(NoControlId, "Korvane Version 1.2", 49, 10, 119, 8),
                                    DefaultButton(AboutOkId, "OK", 195, 6, 30, 11));

constexpr auto GoToRecordControls = Rows(Label(NoControlId, "Record Number", 55, 2, 53, 8),
                                         Edit(GoToNumberEdit, 60, 17, 37, 12, NumberEditStyle),
                                         DefaultButton(GoToOkButton, "OK", 15, 38, 60, 13),
                                         Button(GoToCancelButton, "Cancel", 90, 37, 60, 14));

// The labels and edits use the same places as the two rows of the range dialogs, and the title and
// label ids are shared with them. The edits and buttons have their own ids, so code handling one
// dialog must not use the other's.
constexpr auto MultipleDeleteControls =
    Rows(Label(DialogTitleStatic, "Multiple Delete", 7, 2, 154, 8, SS_CENTER),
         Label(Row1LabelStatic, "First", 7, 17, 43, 8, SS_RIGHT),
         Edit(DeleteFirstEdit, 55, 15, 66, 12, NumberEditStyle),
         Label(Row2LabelStatic, "Last", 7, 34, 43, 8, SS_RIGHT),
         Edit(DeleteLastEdit, 55, 32, 66, 12, NumberEditStyle),
         DefaultButton(DeleteOkButton, "OK", 15, 49, 60, 13),
         Button(DeleteCancelButton, "Cancel", 94, 48, 60, 14));

// One row fewer than multiple delete: the buttons move up 12 units and the height drops by the
// same 12, from 69 to 57.
constexpr auto ChassisControls =
    Rows(Label(DialogTitleStatic, "Number Of Chassis", 7, 2, 154, 8, SS_CENTER),
         Edit(ChassisEdit, 55, 15, 66, 12, NumberEditStyle),
         DefaultButton(ChassisOkButton, "OK", 15, 37, 60, 13),
         Button(ChassisCancelButton, "Cancel", 94, 36, 60, 14));

// The About box alone has a caption and a system menu and sits at 22, 17.
constexpr DialogTemplate AboutBox = {AboutDialogId,
                                     22,
                                     17,
                                     230,
                                     75,
                                     DialogStyle | WS_CAPTION | WS_SYSMENU,
                                     "About",
                                     "System",
                                     8,
                                     AboutControls.data(),
                                     static_cast<int>(AboutControls.size())};

// Save changes is the one entry here that asks to be centred on the screen. AboutBox is copied in,
// and the copy still points to AboutControls. Keep the size equal to the number of entries, since
// a shortfall would be filled with zeroed templates.
constexpr std::array<DialogTemplate, 7> List = {
    Dialog(MessageDialogId, 280, 92, MessageControls),
    Dialog(ReplaceAppendDialogId, 87, 66, ReplaceAppendControls),
    Dialog(SaveChangesDialogId, 217, 46, SaveChangesControls, DS_CENTER),
    AboutBox,
    Dialog(GoToRecordDialogId, 168, 58, GoToRecordControls),
    Dialog(MultipleDeleteDialogId, 168, 69, MultipleDeleteControls),
    Dialog(ChassisDialogId, 168, 57, ChassisControls),
};

} // namespace

// The look-up finds these dialogs through this group, so a dialog left out of List cannot be
// opened by id.
extern const DialogGroup ShellDialogs = Group(List);
