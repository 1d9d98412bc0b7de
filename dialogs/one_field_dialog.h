// The small dialog with a title, one labelled field and its unit that the
// creation and position commands share (resource 154).
#pragma once

struct Window;

struct OneFieldForm {
    const char* title;
    const char* label;
    const char* unit;
    void (*filter)(Window* dialog, int id); // run on every change of the field
    void (*show)(Window* dialog, int id);   // holds the working value and shows it
    void (*read)(Window* dialog, int id);   // reads the edited field into the working value
};

// Runs the dialog; returns 1 after OK (the working value read and held), 0 after Cancel.
int RunOneFieldDialog(Window* owner, const OneFieldForm* form);
