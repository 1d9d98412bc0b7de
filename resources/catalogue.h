// Internal to resources/: the style shorthands and builders that the resource
// files share, and the groups of resources that the look-ups search.
#pragma once

#include "resources/resources.h"

#include <array>
#include <cstddef>

// --- common styles ------------------------------------------------------------
constexpr unsigned DialogStyle = WS_POPUP | DS_MODALFRAME | DS_SETFONT;
constexpr unsigned EditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER;
constexpr unsigned NumberEditStyle = EditStyle | ES_NUMBER;
constexpr const char* DialogFont = "Courier New";
constexpr int DialogPointSize = 10;

// --- builders -------------------------------------------------------------------
constexpr ControlTemplate Edit(int id, int x, int y, int w, int h, unsigned style = EditStyle) {
    return {ClassEdit, id, "", x, y, w, h, style};
}
constexpr ControlTemplate Label(int id, const char* text, int x, int y, int w, int h,
                                unsigned style = SS_LEFT) {
    return {ClassStatic, id, text, x, y, w, h, style};
}
constexpr ControlTemplate Button(int id, const char* text, int x, int y, int w, int h,
                                 unsigned style = BS_PUSHBUTTON) {
    return {ClassButton, id, text, x, y, w, h, style};
}
constexpr ControlTemplate DefaultButton(int id, const char* text, int x, int y, int w, int h) {
    return Button(id, text, x, y, w, h, BS_DEFPUSHBUTTON);
}

// A run of controls in resource order.
template <class... C>
constexpr std::array<ControlTemplate, sizeof...(C)> Rows(const C&... controls) {
    return {{controls...}};
}

// Runs of controls one after the other, as one control list.
template <std::size_t... N>
constexpr std::array<ControlTemplate, (N + ...)>
Join(const std::array<ControlTemplate, N>&... runs) {
    std::array<ControlTemplate, (N + ...)> out{};
    std::size_t at = 0;
    (
        (void)[&] {
            for (const ControlTemplate& c : runs)
                out[at++] = c;
        }(),
        ...);
    return out;
}

// A configuration-style dialog: pop-up, modal frame, no caption, Courier New
// 10, at (0, 0) of the owner unless the extra style says otherwise.
template <std::size_t N>
constexpr DialogTemplate Dialog(int id, int w, int h,
                                const std::array<ControlTemplate, N>& controls,
                                unsigned extraStyle = 0) {
    return {id,
            0,
            0,
            w,
            h,
            DialogStyle | extraStyle,
            nullptr,
            DialogFont,
            DialogPointSize,
            controls.data(),
            static_cast<int>(N)};
}

// --- the groups the look-ups search -----------------------------------------------
struct DialogGroup {
    const DialogTemplate* dialogs;
    int count;
};

template <std::size_t N> constexpr DialogGroup Group(const std::array<DialogTemplate, N>& dialogs) {
    return {dialogs.data(), static_cast<int>(N)};
}

extern const DialogGroup ShellDialogs;  // message, questions, About, record and chassis numbers
extern const DialogGroup EntryDialogs;  // range dialogs and the creation / position dialog
extern const DialogGroup ModeSDialogs;  // Mode S 112 and Mode S 56 configuration
extern const DialogGroup AtcrbsDialogs; // ATCRBS configuration

extern const MenuTemplate MainMenu;
extern const AcceleratorTable MainAccelerators;
extern const StringResource Strings[];
extern const int StringCount;
extern const IconTemplate Icons[];
extern const int IconCount;
