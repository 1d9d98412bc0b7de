// The test driver's hands on dialog controls beyond clicks and keys: what a
// static control shows, the clipboard, and the context menu of an edit
// field, opened with a right click and used with the mouse.
#include "platform/testing.h"
#include "platform/testing_support.h"
#include "platform/window_state.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

// Lays the text out as a word-wrapping label would and adds up the lines. QTextLayout does not
// break at '\n', so each paragraph gets its own layout; an empty one still counts one line's
// height.
QSize LaidOutSize(const QString& text, const QFont& font, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    qreal widest = 0, height = 0;
    for (const QString& paragraph : text.split('\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Word wrap does not split a word, so the result can exceed the width given: a word
            // 130 wide in a view of 100 gives 130, which shows that it is cut.
            widest = std::max(widest, line.naturalTextWidth());
            height += line.height();
        }
        layout.endLayout();
    }
    return QSize(static_cast<int>(std::ceil(widest)), static_cast<int>(std::ceil(height)));
}

// Works on copies, since remove changes its string. "ab\ncd" equals "abcd", but a lost space still
// counts as a difference.
bool ShowsWholeText(const QString& shown, const QString& text) {
    return QString(shown).remove('\n') == QString(text).remove('\n');
}

TestTextView TestStaticView(Window* dialog, int id) {
    const DialogControl* c = FindControl(dialog, id);
    auto* area = c ? qobject_cast<QScrollArea*>(c->widget) : nullptr;
    auto* label = area ? qobject_cast<QLabel*>(area->widget()) : nullptr;
    // A control that is missing, or is not a scroll area around a label, ends up here.
    if (!label) {
        RecordTestFailure("control " + std::to_string(id) +
                          " is not a static control of an open dialog");
        return {{0, 0, 0, 0}, 0, 0, false, false};
    }
    QWidget* view = area->viewport();
    QPoint at = view->mapTo(dialog->widget, QPoint(0, 0));
    int frame = DialogFrameWidth(dialog);
    // Measured at the viewport's width, which a visible vertical scroll bar has already narrowed.
    QSize text = LaidOutSize(label->text(), label->font(), view->width());
    bool bar = area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
    return {{at.x() - frame, at.y() - frame, view->width(), view->height()},
            text.width(),
            text.height(),
            bar,
            ShowsWholeText(label->text(), StaticText(*c))};
}

void TestSetClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(FromText(text.c_str()));
}

std::string TestClipboard() {
    return QGuiApplication::clipboard()->text().toLatin1().toStdString();
}

namespace {

// Compares the whole text without its mnemonic marks, so "&Undo" is found as "Undo". The marks are
// removed from a copy, not from the menu.
QAction* FindItem(const QMenu* menu, const std::string& item) {
    for (QAction* action : menu->actions())
        if (action->text().remove('&').toLatin1().toStdString() == item)
            return action;
    return nullptr;
}

} // namespace

bool TestEditMenu(Window* dialog, int id, const std::string& item) {
    const DialogControl* c = FindControl(dialog, id);
    QWidget* edit = c ? qobject_cast<QLineEdit*>(c->widget) : nullptr;
    if (!edit) {
        RecordTestFailure("control " + std::to_string(id) + " is not an edit of an open dialog");
        return false;
    }
    RightClickAt(edit, QPoint(edit->width() - 3, edit->height() / 2));
    TestProcessEvents();
    // An open menu is the application's active popup, so it is found that way after the events of
    // the click are processed.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        RecordTestFailure("the context menu of control " + std::to_string(id) + " did not open");
        return false;
    }
    QAction* action = FindItem(menu, item);
    // An absent or disabled item is a plain answer for the test to check, not a recorded failure.
    // The menu is closed so that it does not catch later clicks.
    if (!action || !action->isEnabled()) {
        menu->close();
        TestProcessEvents();
        return false;
    }
    ClickAt(menu, menu->actionGeometry(action).center());
    TestProcessEvents();
    return true;
}
