// Delay/Amplitude > Delay: sets the start time of the selected entry, which
// then moves to its place in the table, or of the template (where the next
// batch begins).
#include "dialogs/configuration.h"

#include "dialogs/field_routines.h"
#include "dialogs/one_field_dialog.h"
#include "model/entry_table.h"
#include "model/position.h"
#include "model/variation.h"

static const int PositionCharsRead = 19;

static double PositionValue; // the working position (us) while the dialog runs

static void FilterPosition(Window* dialog, int id) {
    FilterDecimalField(dialog, id, 0);
}

static void ShowPosition(Window* dialog, int id) {
    PositionValue = NormalizeTime(PositionValue);
    ShowRealField(dialog, id, "%5.3f", PositionValue);
}

static void ReadPosition(Window* dialog, int id) {
    if (!ReadRealField(dialog, id, PositionCharsRead, &PositionValue))
        PositionValue = 0;
}

static const OneFieldForm PositionForm = {"Position Control", "Position",   "us",
                                          FilterPosition,     ShowPosition, ReadPosition};

int SetPosition(Window* owner) {
    bool selected = Korvane.SelectedRecord > 0 && Korvane.SelectedRecord <= Korvane.EntryCount;
    Entry* target =
        selected ? Korvane.EntryTable[Korvane.SelectedRecord - 1] : &Korvane.EntryTemplate;
    Korvane.EditTarget = target;
    PositionValue = target->startTime;
    if (!RunOneFieldDialog(owner, &PositionForm))
        return 0;
    if (!selected)
        Korvane.EntryTemplate.startTime = PositionValue;
    else
        MoveEntry(Korvane.SelectedRecord - 1, PositionValue);
    return 1;
}
