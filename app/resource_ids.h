// Identifiers of the menu commands, dialog templates and controls that the
// main window and its own dialogs use, as the resources define them.
#pragma once

// Menu and accelerator commands.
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

// String, menu, accelerator and icon resources of the main window.
enum : int {
    TitleStringId = 103,
    ClassNameStringId = 109,
    MainMenuId = 109,
    AcceleratorTableId = 109,
    ClassIconId = 132,
    SmallIconId = 135,
};

// Dialog templates.
enum : int {
    AboutDialogId = 103,
    MessageDialogId = 158,
    ReplaceAppendDialogId = 159,
    SaveChangesDialogId = 160,
    GoToRecordDialogId = 155,
    MultipleDeleteDialogId = 156,
    ChassisDialogId = 157,
};

// Controls of those dialogs.
enum : int {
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
