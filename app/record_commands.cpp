// Going to a record and the Multiple Delete dialog; the deletion itself is
// the model's.
#include "app/record_commands.h"

#include "app/number_field.h"
#include "model/deletion.h"
#include "model/entry_table.h"
#include "model/front_end.h"
#include "platform/platform.h"
#include "resources/resource_ids.h"

#include <algorithm>

static int GoToNumber;              // the record number the dialog last took
static int DeleteFirst, DeleteLast; // the range the Multiple Delete dialog last took

namespace {

// The Multiple Delete dialog's own flags: busy while it writes its fields,
// and per field whether it changed since its value was last read back.
struct MultipleDeleteFlags {
    int busy;
    int firstEdited;
    int lastEdited;
};
MultipleDeleteFlags DeleteFlags;

Result GoToProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    if (message == WM_INITDIALOG) {
        if (GoToNumber != 0)
            SetNumberField(dialog, GoToNumberEdit, GoToNumber);
        SetFocus(dialog);
        return 0;
    }
    if (message != WM_COMMAND)
        return 0;
    if (LoWord(w) == GoToOkButton) {
        int n = 0;
        if (!ReadNumberField(dialog, GoToNumberEdit, 20, &n) || n < 0)
            GoToNumber = 0;
        else
            GoToNumber = std::min(n, Korvane.EntryCount);
        EndDialog(dialog, 1);
        return 1;
    }
    if (LoWord(w) == GoToCancelButton) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

struct RangeField {
    int id;
    int* value;
    int* edited;
};

RangeField FirstField() {
    return {DeleteFirstEdit, &DeleteFirst, &DeleteFlags.firstEdited};
}
RangeField LastField() {
    return {DeleteLastEdit, &DeleteLast, &DeleteFlags.lastEdited};
}

// Clamps the value to the list and writes it back, so the field shows the
// number a deletion will use.
void ShowField(Window* dialog, RangeField f) {
    *f.value = std::clamp(*f.value, 0, Korvane.EntryCount);
    SetNumberField(dialog, f.id, *f.value);
    *f.edited = 0;
}

// An empty field keeps the previous value; other text that is not a number gives 0.
void ReadField(Window* dialog, RangeField f) {
    if (!ReadNumberField(dialog, f.id, 8, f.value) && FieldText[0] != '\0')
        *f.value = 0;
    ShowField(dialog, f);
}

void MultipleDeleteOk(Window* dialog) {
    if (DeleteFlags.firstEdited)
        ReadField(dialog, FirstField());
    if (DeleteFlags.lastEdited)
        ReadField(dialog, LastField());
    if (DeleteFirst > DeleteLast) {
        DeleteFirst = DeleteLast;
        ShowField(dialog, FirstField());
    } else if (DeleteFirst != 0 && DeleteLast != 0) {
        EndDialog(dialog, 1);
    }
}

void MultipleDeleteCommand(Window* dialog, WParam w) {
    switch (LoWord(w)) {
    case DeleteFirstEdit:
        if (DeleteFlags.lastEdited)
            ReadField(dialog, LastField());
        DeleteFlags.firstEdited = 1;
        break;
    case DeleteLastEdit:
        if (DeleteFlags.firstEdited)
            ReadField(dialog, FirstField());
        DeleteFlags.lastEdited = 1;
        break;
    case DeleteOkButton:
        MultipleDeleteOk(dialog);
        break;
    case DeleteCancelButton:
        EndDialog(dialog, 0);
        break;
    default:
        break;
    }
}

Result MultipleDeleteProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    if (message == WM_INITDIALOG) {
        DeleteFlags.busy = 1;
        DeleteFlags.firstEdited = DeleteFlags.lastEdited = 0;
        DeleteLast = 0;
        DeleteFirst = 0;
        ShowField(dialog, FirstField());
        ShowField(dialog, LastField());
        SetFocus(dialog);
        DeleteFlags.busy = 0;
        return 0;
    }
    if (message != WM_COMMAND || DeleteFlags.busy)
        return 0;
    DeleteFlags.busy = 1;
    MultipleDeleteCommand(dialog, w);
    DeleteFlags.busy = 0;
    return 1;
}

} // namespace

int GoToRecord(Window* owner) {
    GoToNumber = Korvane.SelectedRecord;
    if (DialogBoxParam(GoToRecordDialogId, owner, GoToProcedure, 0) == 0)
        return 0;
    Korvane.SelectedRecord = GoToNumber;
    if (GoToNumber != 0) {
        Korvane.EditTarget = Korvane.EntryTable[GoToNumber - 1];
        ScrollToRecord(GoToNumber - 1);
    } else {
        Korvane.EditTarget = &Korvane.EntryTemplate;
    }
    return 1;
}

int MultipleDelete(Window* owner) {
    if (DialogBoxParam(MultipleDeleteDialogId, owner, MultipleDeleteProcedure, 0) == 0)
        return 0;
    DeleteRecords(DeleteFirst, DeleteLast);
    Korvane.SelectedRecord = 0;
    Korvane.EditTarget = &Korvane.EntryTemplate;
    return 1;
}
