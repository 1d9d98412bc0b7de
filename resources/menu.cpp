// Menu 109 of the main window and accelerator table 109.
#include "resources/catalogue.h"

namespace {

constexpr MenuItemTemplate FileItems[] = {{"E&xit", 105}, {"&Open", 32897}, {"Save", 32771}};
constexpr MenuItemTemplate ChassisItems[] = {{"&Number", 32773}};
constexpr MenuItemTemplate TypeItems[] = {
    {"&Mode S 112", 32877}, {"Mode &S 56", 32879}, {"&ATCRBS", 32881}, {"&Pulse", 32883}};
constexpr MenuItemTemplate DelayAmplitudeItems[] = {{"&Delay", 32894}, {"&Amplitude", 32885}};
constexpr MenuItemTemplate AddEntriesItems[] = {{"&Create Entries", 32889},
                                                {"&Repeat Timing", 32886}};
constexpr MenuItemTemplate EditItems[] = {
    {"&Number", 32890}, {"&Delete", 32891}, {"&Multiple Delete", 32896}};
constexpr MenuItemTemplate HelpItems[] = {{"&About ...", 104}};

template <int N>
constexpr MenuPopupTemplate Popup(const char* title, const MenuItemTemplate (&items)[N]) {
    return {title, items, N};
}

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
constexpr AcceleratorTemplate Keys[] = {{'?', 104}, {'/', 104}};

} // namespace

extern const MenuTemplate MainMenu = {109, Popups, sizeof Popups / sizeof Popups[0]};
extern const AcceleratorTable MainAccelerators = {109, Keys, sizeof Keys / sizeof Keys[0]};
