// The look-ups by resource id over every group of resources.
#include "resources/catalogue.h"

namespace {

// The search takes the groups in this order and stops at the first match, so a dialog id must be
// unique across all four, not just within its own group.
const DialogGroup* const Groups[] = {&ShellDialogs, &EntryDialogs, &ModeSDialogs, &AtcrbsDialogs};

} // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogGroup* group : Groups)
        for (int i = 0; i < group->count; ++i)
            if (group->dialogs[i].id == id)
                return &group->dialogs[i];
    return nullptr;
}

const MenuTemplate* FindMenuTemplate(int id) {
    // One menu exists, so a single comparison replaces the loop.
    return id == MainMenu.id ? &MainMenu : nullptr;
}

const AcceleratorTable* FindAcceleratorTable(int id) {
    return id == MainAccelerators.id ? &MainAccelerators : nullptr;
}

const char* FindStringResource(int id) {
    // A linear scan; if two entries shared an id, the later one would never be found.
    for (int i = 0; i < StringCount; ++i)
        if (Strings[i].id == id)
            return Strings[i].text;
    return nullptr;
}

const IconTemplate* FindIconTemplate(int id) {
    for (int i = 0; i < IconCount; ++i)
        if (Icons[i].id == id)
            return &Icons[i];
    return nullptr;
}
