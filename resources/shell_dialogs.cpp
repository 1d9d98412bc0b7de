// The shell's small dialogs: message (158), replace or append (159), save
// changes (160), About (103), go to record (155), multiple delete (156) and
// chassis count (157).
#include "resources/catalogue.h"

namespace {

constexpr auto MessageControls =
    Rows(Label(1080, "", 7, 7, 266, 62), DefaultButton(1081, "OK", 112, 72, 60, 13));

constexpr auto ReplaceAppendControls =
    Rows(DefaultButton(1082, "Replace Data", 7, 7, 73, 13),
         Button(1083, "Append Data", 7, 26, 73, 14), Button(1084, "Cancel", 7, 45, 73, 14));

constexpr auto SaveChangesControls =
    Rows(Label(NoControlId, "Do you want to save the changes?", 42, 4, 129, 8, SS_CENTER),
         DefaultButton(1085, "Yes", 7, 26, 60, 13), Button(1086, "No", 78, 25, 60, 14),
         Button(1087, "Cancel", 150, 25, 60, 14));

constexpr auto AboutControls = Rows(Label(NoControlId, "Korvane Version 1.2", 49, 10, 119, 8),
                                    DefaultButton(AboutOkId, "OK", 195, 6, 30, 11));

constexpr auto GoToRecordControls = Rows(
    Label(NoControlId, "Record Number", 55, 2, 53, 8), Edit(1072, 60, 17, 37, 12, NumberEditStyle),
    DefaultButton(1073, "OK", 15, 38, 60, 13), Button(1074, "Cancel", 90, 37, 60, 14));

constexpr auto MultipleDeleteControls =
    Rows(Label(1066, "Multiple Delete", 7, 2, 154, 8, SS_CENTER),
         Label(1069, "First", 7, 17, 43, 8, SS_RIGHT), Edit(1075, 55, 15, 66, 12, NumberEditStyle),
         Label(1070, "Last", 7, 34, 43, 8, SS_RIGHT), Edit(1076, 55, 32, 66, 12, NumberEditStyle),
         DefaultButton(1077, "OK", 15, 49, 60, 13), Button(1078, "Cancel", 94, 48, 60, 14));

constexpr auto ChassisControls =
    Rows(Label(1066, "Number Of Chassis", 7, 2, 154, 8, SS_CENTER),
         Edit(1007, 55, 15, 66, 12, NumberEditStyle), DefaultButton(1008, "OK", 15, 37, 60, 13),
         Button(1009, "Cancel", 94, 36, 60, 14));

// The About box alone has a caption and a system menu and sits at 22, 17.
constexpr DialogTemplate AboutBox = {103,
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

constexpr std::array<DialogTemplate, 7> List = {
    Dialog(158, 280, 92, MessageControls),
    Dialog(159, 87, 66, ReplaceAppendControls),
    Dialog(160, 217, 46, SaveChangesControls, DS_CENTER),
    AboutBox,
    Dialog(155, 168, 58, GoToRecordControls),
    Dialog(156, 168, 69, MultipleDeleteControls),
    Dialog(157, 168, 57, ChassisControls),
};

} // namespace

extern const DialogGroup ShellDialogs = Group(List);
