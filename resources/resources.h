// The program's resources as plain data: menu, accelerator table, string
// table, dialog templates and icons. The window-system layer builds windows
// and dialogs from them; nothing here depends on it.
#pragma once

#include "resources/resource_ids.h"

// --- styles (bit flags of this program's own) --------------------------------
enum : unsigned {
    // dialog
    DS_MODALFRAME = 0x0001,
    DS_SETFONT = 0x0002,
    DS_CENTER = 0x0004, // centred on the screen instead of (0, 0) of the owner's client area
    WS_POPUP = 0x0008,
    WS_CAPTION = 0x0010,
    WS_SYSMENU = 0x0020,
    // controls
    WS_BORDER = 0x0100,
    WS_TABSTOP = 0x0200,
    ES_CENTER = 0x0400,
    ES_AUTOHSCROLL = 0x0800,
    ES_NUMBER = 0x1000, // typed non-digits are refused
    SS_LEFT = 0x2000,
    SS_CENTER = 0x4000,
    SS_RIGHT = 0x8000,
    BS_PUSHBUTTON = 0x10000,
    BS_DEFPUSHBUTTON = 0x20000,
};

enum ControlClass { ClassEdit, ClassStatic, ClassButton };

constexpr int NoControlId = -1; // a static without an id

// Edits carry WS_TABSTOP; buttons are BS_PUSHBUTTON or BS_DEFPUSHBUTTON (one
// default button per dialog) and are tab stops without the bit; statics carry
// one of SS_LEFT, SS_CENTER, SS_RIGHT and never take the focus.
struct ControlTemplate {
    ControlClass cls;
    int id;                  // NoControlId for a static nobody addresses
    const char* text;        // never null; empty for edits
    int x, y, width, height; // dialog units
    unsigned style;
};

struct DialogTemplate {
    int id;
    int x, y, width, height; // dialog units; x, y from the owner's client area (0, 0)
    unsigned style;          // WS_POPUP | DS_MODALFRAME | DS_SETFONT, plus DS_CENTER or
                             // WS_CAPTION | WS_SYSMENU where a dialog has them
    const char* caption;     // null: no caption
    const char* font;        // face name
    int pointSize;
    const ControlTemplate* controls; // in tab order
    int controlCount;
};

struct MenuItemTemplate {
    const char* text; // with '&' mnemonic
    int command;
};

struct MenuPopupTemplate {
    const char* title; // with '&' mnemonic
    const MenuItemTemplate* items;
    int itemCount;
};

struct MenuTemplate {
    int id;
    const MenuPopupTemplate* popups;
    int popupCount;
};

struct AcceleratorTemplate {
    char key; // character pressed with Alt
    int command;
};

struct AcceleratorTable {
    int id;
    const AcceleratorTemplate* keys;
    int keyCount;
};

struct StringResource {
    int id;
    const char* text;
};

// An icon as rows of characters, one per pixel, with a palette.
struct IconTemplate {
    int id;
    int width, height;
    const char* const* rows; // height rows of width characters, top row first
    const char* palette;     // the pixel characters in use; every pixel is one of them
    const unsigned* colours; // 0xAARRGGBB of palette[i]
};

// Look-ups by id; null when there is none. The data lives for the whole run.
// Each kind has its own ids: 135 is both the ATCRBS dialog and the small icon.
const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);
const AcceleratorTable* FindAcceleratorTable(int id);
const char* FindStringResource(int id);
const IconTemplate* FindIconTemplate(int id);
