// The main window's menu and its accelerator table.
#include "resources/catalogue.h"

namespace {

constexpr MenuItemTemplate FileItems[] = {
    {"E&xit", CmdExit}, {"&Open", CmdOpen}, {"Save", CmdSave}};
constexpr MenuItemTemplate ChassisItems[] = {{"&Number", CmdChassisNumber}};
// The mnemonics must differ within a popup: both Mode S items begin with the same word, so the
// first takes M and the second S.
constexpr MenuItemTemplate TypeItems[] = {{"&Mode S 112", CmdModeS112},
                                          {"Mode &S 56", CmdModeS56},
                                          {"&ATCRBS", CmdAtcrbs},
                                          {"&Pulse", CmdPulse}};
constexpr MenuItemTemplate DelayAmplitudeItems[] = {{"&Delay", CmdDelay},
                                                    {"&Amplitude", CmdAmplitude}};
constexpr MenuItemTemplate AddEntriesItems[] = {{"&Create Entries", CmdCreateEntries},
                                                {"&Repeat Timing", CmdRepeatTiming}};
// "&Number" also appears in the Chassis popup; the two differ only by command, here CmdGoToRecord
// and there CmdChassisNumber.
constexpr MenuItemTemplate EditItems[] = {
    {"&Number", CmdGoToRecord}, {"&Delete", CmdDelete}, {"&Multiple Delete", CmdMultipleDelete}};
constexpr MenuItemTemplate HelpItems[] = {{"&About ...", CmdAbout}};

template <int N>
constexpr MenuPopupTemplate Popup(const char* title, const MenuItemTemplate (&items)[N]) {
    // N is deduced from the array, so the count follows when an item is added. The template keeps
    // a pointer to the items, which must therefore outlive it, as the constants above do.
    return {title, items, N};
}

// Popups appear in this order, and their mnemonics F, C, T, D, A, E and H are all distinct.
constexpr MenuPopupTemplate Popups[] = {
    Popup("&File", FileItems),
    Popup("&Chassis", ChassisItems),
    Popup("&Type", TypeItems),
    Popup("&Delay/Amplitude", DelayAmplitudeItems),
    Popup("&Add Entries", AddEntriesItems),
    Popup("&Edit", EditItems),
    Popup("&Help", HelpItems),
};

// Alt+"?" and Alt+"/" both open the About box.
constexpr AcceleratorTemplate Keys[] = {{'?', CmdAbout}, {'/', CmdAbout}};

} // namespace

extern const MenuTemplate MainMenu = {MainMenuId, Popups, sizeof Popups / sizeof Popups[0]};
extern const AcceleratorTable MainAccelerators = {AcceleratorTableId, Keys,
                                                  sizeof Keys / sizeof Keys[0]};
