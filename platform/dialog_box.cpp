// Modal dialogs: the frame built from a dialog template (font, size in
// dialog units, position, modal frame or caption), Enter and Esc, the nested
// modal loop and its end.
#include "platform/window_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// DialogBoxParam builds the window, its frame and controls, registers the dialog in
// Platform().openDialogs, sends WM_INITDIALOG and then blocks in RunModal until the dialog ends.
// Keys, the close box and the controls reach the procedure through NotifyDialog, which drops
// whatever comes from a dialog not in that list. EndDialog only records the result, hides the
// frame and stops the nested loop; DialogBoxParam unregisters and frees the dialog once control is
// back with it. The ended flag and modalLoop tie the two together, since EndDialog may run before
// a loop exists.
constexpr int ModalFrameWidth = 3;

// A plain widget in a dialog window rather than a QDialog, whose own focus
// and default-button rules on showing would differ from the program's.
class DialogFrame : public QWidget {
  public:
    DialogFrame(Window* dialog, QWidget* owner, bool caption)
        : QWidget(owner, caption ? Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowCloseButtonHint
                                 : Qt::Dialog | Qt::FramelessWindowHint),
          dialog_(dialog), modalFrame_(!caption) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NotifyDialog(dialog_, EnterButtonId(dialog_), BN_CLICKED);
            return;
        case Qt::Key_Escape:
            NotifyDialog(dialog_, IDCANCEL, BN_CLICKED);
            return;
        default:
            QWidget::keyPressEvent(event);
        }
    }
    // The caption's close box asks the procedure, as Esc does.
    void closeEvent(QCloseEvent* event) override {
        // Refusing the event keeps the frame up until the procedure calls EndDialog, so a
        // procedure can decline to close.
        event->ignore();
        if (!dialog_->ended)
            NotifyDialog(dialog_, IDCANCEL, BN_CLICKED);
    }
    void paintEvent(QPaintEvent*) override {
        if (!modalFrame_)
            return;
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), false);
        painter.setPen(palette().color(QPalette::Button));
        // The panel takes two pixels on each side and this outline the third, filling
        // ModalFrameWidth. drawRect paints one pixel beyond the rectangle's width, hence -3: in a
        // frame 100 wide it runs from pixel 2 to 97.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }

  private:
    Window* dialog_;
    bool modalFrame_;
};

// "Courier New" is drawn with the metric-compatible Liberation Mono; other
// faces ("System", "MS Shell Dlg") with the sans face.
QFont DialogFont(const DialogTemplate& t) {
    bool courier = t.font && std::strcmp(t.font, "Courier New") == 0;
    QFont font(courier ? "Liberation Mono" : "Liberation Sans");
    font.setStyleHint(courier ? QFont::TypeWriter : QFont::SansSerif);
    int points = t.pointSize > 0 ? t.pointSize : 8;
    // Adding 36, half the divisor, rounds to the nearest pixel: 8 points give 804 / 72 = 11.
    font.setPixelSize((points * 96 + 36) / 72); // points at 96 dots per inch
    return font;
}

// Screen position of the owner's client area (the screen's origin without owner).
QPoint OwnerClientOrigin(const Window* owner) {
    if (!owner)
        return QPoint(0, 0);
    if (owner->kind == Window::Kind::Main && owner->client)
        return owner->client->mapToGlobal(QPoint(0, 0));
    if (owner->widget) {
        int frame = DialogFrameWidth(owner);
        return owner->widget->mapToGlobal(QPoint(frame, frame));
    }
    return QPoint(0, 0);
}

void PlaceDialog(Window* dialog, const Window* owner, int unitX, int unitY) {
    const DialogTemplate& t = *dialog->dialogTemplate;
    QWidget* frame = dialog->widget;
    // Centring uses the available screen area and ignores the template's x and y. It reads the
    // frame's size, so the size must be set before this call.
    if (t.style & DS_CENTER) {
        QRect area = AvailableArea(owner ? owner->widget.data() : nullptr);
        frame->move(area.center() - QPoint(frame->width() / 2, frame->height() / 2));
        return;
    }
    frame->move(OwnerClientOrigin(owner) +
                QPoint(DialogUnitsToPixels(t.x, unitX, 4), DialogUnitsToPixels(t.y, unitY, 8)));
}

void FocusFirstTabStop(Window* dialog) {
    for (const DialogControl& c : dialog->controls) {
        // Buttons count as tab stops even without WS_TABSTOP; the first match in template order
        // wins.
        if (c.cls == ClassButton || (c.style & WS_TABSTOP)) {
            c.widget->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(c.widget))
                edit->selectAll();
            return;
        }
    }
}

Result RunModal(Window* dialog) {
    QWidget* frame = dialog->widget;
    frame->setWindowModality(Qt::ApplicationModal);
    frame->show();
    frame->raise();
    frame->activateWindow();
    TestHooks& hooks = Platform().hooks;
    if (hooks.dialogShown) {
        int id = dialog->dialogTemplate->id;
        // The zero timer fires once events are processed, normally inside the loop below. With the
        // frame as context, the call is dropped if the frame is deleted first.
        QTimer::singleShot(0, frame, [dialog, id] { Platform().hooks.dialogShown(dialog, id); });
    }
    QEventLoop loop;
    dialog->modalLoop = &loop;
    // Showing and activating the frame can already send focus notifications, and the procedure may
    // end the dialog from one. An exit requested before exec() would be lost, so the flag is
    // tested here.
    if (!dialog->ended)
        loop.exec(QEventLoop::DialogExec);
    dialog->modalLoop = nullptr;
    return dialog->result;
}

} // namespace

// A focused push button wins over the default one; with neither, the answer is IDOK even if no
// control has that id.
int EnterButtonId(const Window* dialog) {
    QWidget* focus = QApplication::focusWidget();
    for (const DialogControl& c : dialog->controls)
        if (c.cls == ClassButton && c.widget == focus)
            return c.id;
    for (const DialogControl& c : dialog->controls)
        if (c.cls == ClassButton && (c.style & BS_DEFPUSHBUTTON))
            return c.id;
    return IDOK;
}

int DialogFrameWidth(const Window* dialog) {
    return dialog->dialogTemplate && dialog->dialogTemplate->caption ? 0 : ModalFrameWidth;
}

// Horizontal units are quarters of the base and vertical ones eighths. Halves round away from
// zero: 7 units at base 6 give 42 / 4 = 10.5, so 11 pixels.
int DialogUnitsToPixels(int units, int base, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor));
}

// Only the pointer's value is compared, so the handle of a freed dialog can be tested without
// reading it.
bool IsOpenDialog(const Window* dialog) {
    const std::vector<Window*>& open = Platform().openDialogs;
    return dialog && std::find(open.begin(), open.end(), dialog) != open.end();
}

void NotifyDialog(Window* dialog, int id, unsigned code) {
    if (!IsOpenDialog(dialog) || !dialog->dialogProcedure)
        return;
    // Focus moves caused by the dialog closing are not the user's.
    if (dialog->ended && (code == EN_SETFOCUS || code == EN_KILLFOCUS))
        return;
    dialog->dialogProcedure(dialog, WM_COMMAND, MakeWParam(static_cast<unsigned>(id), code), 0);
}

Result DialogBoxParam(int resourceId, Window* owner, DialogProcedure procedure, LParam param) {
    const DialogTemplate* t = FindDialogTemplate(resourceId);
    if (!t || !procedure || !Platform().application)
        return -1;
    auto* dialog = new Window(Window::Kind::Dialog);
    dialog->dialogProcedure = procedure;
    dialog->dialogTemplate = t;
    QWidget* ownerWidget = owner && owner->widget ? owner->widget.data() : nullptr;
    auto* frame = new DialogFrame(dialog, ownerWidget, t->caption != nullptr);
    dialog->widget = frame;
    if (t->caption)
        frame->setWindowTitle(FromText(t->caption));

    QFont font = DialogFont(*t);
    frame->setFont(font);
    QFontMetrics metrics(font);
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Dividing by 26 gives twice the average letter width, and the rest halves it, rounding up: an
    // advance of 338 gives 13, then 14 / 2 = 7.
    int unitX = (metrics.horizontalAdvance(QString::fromLatin1(letters)) / 26 + 1) / 2;
    int unitY = metrics.height();
    int border = DialogFrameWidth(dialog);
    frame->setFixedSize(DialogUnitsToPixels(t->width, unitX, 4) + 2 * border,
                        DialogUnitsToPixels(t->height, unitY, 8) + 2 * border);
    BuildControls(dialog, unitX, unitY, border);
    PlaceDialog(dialog, owner, unitX, unitY);
    dialog->homeFrame = QRect(frame->pos(), frame->size());

    // Registration must precede WM_INITDIALOG, as FindControl and EndDialog ignore dialogs not in
    // the list.
    Platform().openDialogs.push_back(dialog);
    // Until the procedure says otherwise, the dialog itself holds the focus.
    frame->setFocus(Qt::OtherFocusReason);
    // A zero return leaves the focus where the procedure put it.
    if (procedure(dialog, WM_INITDIALOG, 0, param) && !dialog->ended)
        FocusFirstTabStop(dialog);
    // A dialog ended during WM_INITDIALOG is never shown.
    Result result = dialog->ended ? dialog->result : RunModal(dialog);

    // Unregistering comes first, so focus changes while the widgets are destroyed notify nobody.
    // The frame goes before the dialog because it and its controls hold pointers to it.
    std::vector<Window*>& open = Platform().openDialogs;
    open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
    delete frame;
    delete dialog;
    return result;
}

void EndDialog(Window* dialog, Result result) {
    if (!IsOpenDialog(dialog) || dialog->ended)
        return;
    // Set before hide(), so that NotifyDialog drops the focus changes hiding causes. A second
    // EndDialog returns above, and the first result stands.
    dialog->ended = true;
    dialog->result = result;
    if (dialog->widget)
        dialog->widget->hide();
    if (dialog->modalLoop)
        dialog->modalLoop->exit();
}
