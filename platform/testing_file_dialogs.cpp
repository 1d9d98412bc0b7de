// The test driver's hands on the file dialogs as they show themselves
// (Qt's own, instead of a queued answer): their scripts, the name typed
// with real keys, the geometry of the dialog and its list's columns, and
// the message boxes the dialog shows of its own.
#include "platform/testing.h"
#include "platform/testing_support.h"
#include "platform/window_state.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

#include <deque>

namespace {

struct BoxAnswer {
    int virtualKey;
    TestFileDialogBox* seen;
    std::string picture;
};

struct FileDialogDriver {
    std::deque<std::function<void()>> scripts;
    std::deque<BoxAnswer> boxes;
    QPointer<QFileDialog> dialog; // the one showing itself now
};

FileDialogDriver& Files() {
    static FileDialogDriver state;
    return state;
}

TestRect RectOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

void AnswerBox(QMessageBox* box) {
    FileDialogDriver& files = Files();
    if (files.boxes.empty()) {
        RecordTestFailure("a file dialog's message box opened without an answer");
        box->reject();
        return;
    }
    BoxAnswer answer = files.boxes.front();
    files.boxes.pop_front();
    if (!answer.picture.empty())
        box->grab().save(QString::fromLocal8Bit(answer.picture.c_str()), "PNG");
    if (answer.seen) {
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        QString text = box->property(WholeTextProperty).toString();
        TestTextView view{};
        if (label) {
            QSize room = LaidOutSize(label->text(), label->font(), label->width());
            view = {RectOf(QRect(label->mapTo(box, QPoint(0, 0)), label->size())), room.width(),
                    room.height(), false, ShowsWholeText(label->text(), text)};
        }
        *answer.seen = {text.toLatin1().toStdString(), RectOf(box->frameGeometry()),
                        RectOf(AvailableArea(box)), view};
    }
    PressKeyAt(box, QtKey(answer.virtualKey), Qt::NoModifier);
    if (box->isVisible()) {
        RecordTestFailure("a file dialog's message box stayed open after its key");
        box->reject();
    }
}

void RunScript(QFileDialog* dialog) {
    FileDialogDriver& files = Files();
    files.dialog = dialog;
    if (files.scripts.empty()) {
        RecordTestFailure("a file dialog showed itself without a script");
    } else {
        std::function<void()> script = std::move(files.scripts.front());
        files.scripts.pop_front();
        script();
    }
    if (files.dialog && files.dialog->isVisible()) {
        RecordTestFailure("a file dialog left open by its script");
        files.dialog->reject();
    }
}

void Shown(QWidget* shown) {
    if (auto* box = qobject_cast<QMessageBox*>(shown))
        AnswerBox(box);
    else if (auto* dialog = qobject_cast<QFileDialog*>(shown))
        RunScript(dialog);
}

} // namespace

void InstallFileDialogHooks() {
    Platform().hooks.fileDialogShown = Shown;
}

void TestOnRealFileDialog(std::function<void()> script) {
    Files().scripts.push_back(std::move(script));
    QueueFileDialogShowingItself();
}

// Runs the event loop until the dialog's list has read the folder it shows
// (Qt reads it on a thread of its own); a failure after half a minute.
void AwaitFolderRead(QFileDialog* dialog) {
    QString folder = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
    QDeadlineTimer deadline(30000);
    QTimer wake; // wakes the loop to look at the deadline
    wake.start(20);
    while (QFileInfo(dialog->property(FolderReadProperty).toString()).canonicalFilePath() !=
           folder) {
        if (deadline.hasExpired()) {
            RecordTestFailure("a file dialog did not read its folder");
            return;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    TestProcessEvents(); // the fitting posted on showing, should it come later
}

TestFileDialogView TestRealFileDialogView() {
    QFileDialog* dialog = Files().dialog;
    if (dialog)
        AwaitFolderRead(dialog);
    auto* list = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
    if (!list || !list->model())
        return {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, 0};
    // What each column needs: its title, and each entry of the folder shown;
    // the names take the width Qt gives them, with an ellipsis where needed.
    QHeaderView* header = list->header();
    QAbstractItemModel* model = list->model();
    QModelIndex root = list->rootIndex();
    int columns = header->sectionSize(0), narrow = 0;
    for (int i = 1; i < header->count(); ++i) {
        int need = header->sectionSizeHint(i);
        for (int row = 0; row < model->rowCount(root); ++row)
            need = std::max(need, list->sizeHintForIndex(model->index(row, i, root)).width());
        columns += need;
        narrow += header->sectionSize(i) < need;
    }
    return {RectOf(dialog->frameGeometry()), RectOf(AvailableArea(dialog)), columns,
            list->viewport()->width(), narrow};
}

void TestFileDialogEnter(const std::string& name) {
    QFileDialog* dialog = Files().dialog;
    auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (!edit) {
        RecordTestFailure("no file dialog with a name field shows itself");
        return;
    }
    edit->setFocus(Qt::OtherFocusReason);
    if (!name.empty()) {
        PressKeyAt(edit, Qt::Key_A, Qt::ControlModifier);
        PressKeyAt(edit, Qt::Key_Delete, Qt::NoModifier);
        for (char c : name)
            TypeCharacter(edit, c);
    }
    PressKeyAt(edit, Qt::Key_Return, Qt::NoModifier);
}

void TestFileDialogKey(int virtualKey) {
    if (QFileDialog* dialog = Files().dialog)
        PressKeyAt(dialog, QtKey(virtualKey), Qt::NoModifier);
}

void TestOnFileDialogBox(int virtualKey, TestFileDialogBox* seen, const std::string& picture) {
    Files().boxes.push_back({virtualKey, seen, picture});
}

bool TestSaveFileDialogPng(const std::string& path) {
    QFileDialog* dialog = Files().dialog;
    return dialog && dialog->grab().save(QString::fromLocal8Bit(path.c_str()), "PNG");
}
