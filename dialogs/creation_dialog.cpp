// Add Entries > Create Entries: asks how many entries to make, held to the
// free room of the table, and creates the batch from the template.
#include "dialogs/configuration.h"

#include "dialogs/field_routines.h"
#include "dialogs/one_field_dialog.h"
#include "model/creation.h"
#include "model/entry_table.h"

static const int CountCharsRead = 19;

static int CreationCount; // the working number while the dialog runs

static void ShowCount(Window* dialog, int id) {
    CreationCount = HoldToFreeRoom(CreationCount);
    ShowIntField(dialog, id, "%d", CreationCount);
}

static void ReadCount(Window* dialog, int id) {
    if (!ReadDecimalField(dialog, id, CountCharsRead, &CreationCount))
        CreationCount = 1;
}

static const OneFieldForm CreationForm = {
    "Transmission Creation Control", "Entries", "", FilterDigitsField, ShowCount, ReadCount};

int CreateEntries(Window* owner) {
    CreationCount = Korvane.EditTarget->batchCount;
    if (!RunOneFieldDialog(owner, &CreationForm))
        return 0;
    // A selected entry's settings become the batch's; the selection ends.
    if (Korvane.EditTarget != &Korvane.EntryTemplate) {
        Korvane.EntryTemplate = *Korvane.EditTarget;
        Korvane.EditTarget = &Korvane.EntryTemplate;
    }
    Korvane.EntryTemplate.batchCount = CreationCount;
    CreateBatch();
    return 1;
}
