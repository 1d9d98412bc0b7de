// The chassis count dialog. Input outside 1 to 3, or not a number, closes the
// dialog and changes nothing; the timeline figures stay as the latest
// analysis left them until the list changes again.
#include "app/chassis_count.h"

#include "app/number_field.h"
#include "model/entry_table.h"
#include "model/number_text.h"
#include "model/schedule.h"
#include "platform/platform.h"
#include "resources/resource_ids.h"

namespace {

Result ChassisProcedure(Window* dialog, unsigned message, WParam w, LParam) {
    if (message == WM_INITDIALOG) {
        SetNumberField(dialog, ChassisEdit, Korvane.ChassisAvailable);
        SetFocus(dialog);
        return 0;
    }
    if (message != WM_COMMAND)
        return 0;
    if (LoWord(w) == ChassisOkButton) {
        // An empty field ends the dialog with 0, as Cancel does.
        EndDialog(dialog, GetDlgItemText(dialog, ChassisEdit, FieldText, 10));
        return 1;
    }
    if (LoWord(w) == ChassisCancelButton) {
        EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

} // namespace

int ChassisCount(Window* owner) {
    if (DialogBoxParam(ChassisDialogId, owner, ChassisProcedure, 0) == 0)
        return 0;
    int32_t n = 0;
    if (!ScanDecimal(FieldText, &n) || n < 1 || n > MaxChassis)
        return 0;
    Korvane.ChassisAvailable = n;
    return 1;
}
