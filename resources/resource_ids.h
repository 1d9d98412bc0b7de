// Every id of the program's resources, written once: the string, menu,
// accelerator and icon resources, the menu commands, the dialog templates
// and their controls. The resource data, the main window, the dialogs and
// the tests all name them from here, so an id typed wrong does not compile
// instead of reading as empty text. Each kind has its own ids: 135 is both
// the ATCRBS dialog and the small icon.
#pragma once

// --- strings, menu, accelerators and icons ---------------------------------------
enum : int {
    TitleStringId = 103,
    ClassNameStringId = 109,
    MainMenuId = 109,
    AcceleratorTableId = 109,
    ClassIconId = 132,
    SmallIconId = 135,
};

// --- menu and accelerator commands --------------------------------------------------
enum : int {
    CmdAbout = 104,
    CmdExit = 105,
    CmdOpen = 32897,
    CmdSave = 32771,
    CmdChassisNumber = 32773,
    CmdModeS112 = 32877,
    CmdModeS56 = 32879,
    CmdAtcrbs = 32881,
    CmdPulse = 32883,
    CmdDelay = 32894,
    CmdAmplitude = 32885,
    CmdCreateEntries = 32889,
    CmdRepeatTiming = 32886,
    CmdGoToRecord = 32890,
    CmdDelete = 32891,
    CmdMultipleDelete = 32896,
};

// --- dialog templates ---------------------------------------------------------------
enum : int {
    AboutDialogId = 103,
    MessageDialogId = 158,
    ReplaceAppendDialogId = 159,
    SaveChangesDialogId = 160,
    GoToRecordDialogId = 155,
    MultipleDeleteDialogId = 156,
    ChassisDialogId = 157,
    // The range dialog, one per variation mode (Delay shares Decrement's).
    RangeDecrementDialogId = 150, // start or spacing, and the step or maximum delay
    RangeIncrementDialogId = 151, // start (shown as the minimum) and step
    RangeRandomDialogId = 152,    // minimum and maximum
    RangeFixedDialogId = 153,     // the value alone
    OneFieldDialogId = 154,       // creation count or position start time
    AtcrbsMaskDialogId = 144,     // with the mask of the varying code modes
    AtcrbsFixedDialogId = 135,    // Fixed Code: no mask
};

// The Mode S dialogs come in eight variants per block, indexed by which of
// the preamble field, the mask field and the inverted-bit row they show.
constexpr int ModeSVariantCount = 8;
constexpr int ModeSVariant(bool preambleShown, bool maskShown, bool invertedShown) {
    return (preambleShown ? 1 : 0) + (maskShown ? 2 : 0) + (invertedShown ? 4 : 0);
}
constexpr int ModeS112DialogIds[ModeSVariantCount] = {169, 165, 163, 167, 166, 164, 162, 168};
constexpr int ModeS56DialogIds[ModeSVariantCount] = {170, 173, 177, 181, 171, 175, 179, 183};

// --- controls of the shell's dialogs -----------------------------------------------
enum : int {
    AboutOkId = 1, // the About box's OK button sends the OK command (IDOK)
    MessageTextControl = 1080,
    MessageOkButton = 1081,
    ReplaceButton = 1082,
    AppendButton = 1083,
    ReplaceAppendCancelButton = 1084,
    SaveYesButton = 1085,
    SaveNoButton = 1086,
    SaveCancelButton = 1087,
    GoToNumberEdit = 1072,
    GoToOkButton = 1073,
    GoToCancelButton = 1074,
    DeleteFirstEdit = 1075,
    DeleteLastEdit = 1076,
    DeleteOkButton = 1077,
    DeleteCancelButton = 1078,
    ChassisEdit = 1007,
    ChassisOkButton = 1008,
    ChassisCancelButton = 1009,
};

// --- controls of the range, creation and position dialogs ------------------------
// The title and the row labels are shared with the multiple delete and
// chassis dialogs.
enum : int {
    RangeLowerEdit = 1059, // the minimum or start
    RangeValueEdit = 1060, // the fixed value, maximum, spacing, count or start time
    RangeStepEdit = 1061,
    RangeModeButton = 1062,
    RangeOkButton = 1064,
    RangeCancelButton = 1065,
    DialogTitleStatic = 1066,
    Row1UnitStatic = 1067,
    Row2UnitStatic = 1068,
    Row1LabelStatic = 1069,
    Row2LabelStatic = 1070,
};

// --- controls of the ATCRBS dialogs ---------------------------------------------------
enum : int {
    AtcrbsCodeEdit = 1048,
    AtcrbsMaskEdit = 1049,
    AtcrbsModeButton = 1050,
    AtcrbsOkButton = 1052,
    AtcrbsCancelButton = 1053,
};

// --- controls of the Mode S dialogs, one table per block -----------------------------
constexpr int BitFieldCount = 8; // bit-number fields in a row, two lines of four

struct ModeSControlIds {
    int preamble, code, mask;
    int codeMode, preambleToggle, checksumToggle, ok, cancel;
    int dropped[BitFieldCount]; // all 0 for Mode S 56, which has no dropped bits
    int inverted[BitFieldCount];
};

constexpr ModeSControlIds ModeS112Controls = {
    1034,
    1010,
    1011,
    1019,
    1039,
    32856,
    1035,
    1021,
    {1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033},
    {1036, 1037, 1038, 1040, 1041, 1042, 1043, 1044},
};

constexpr ModeSControlIds ModeS56Controls = {
    1040,  1042, 1043, 1044, 1041,
    32851, 1046, 1047, {},   {1088, 1089, 1090, 1045, 1048, 1049, 1050, 1051},
};
