// The open and save file dialogs on Qt's own (non-native) file dialog: the
// filter list and index, the starting folder and proposed name, the
// must-exist and overwrite-prompt flags, and the record filled from the
// chosen name. The dialog opens wide enough for the columns of its list,
// and its own message boxes (a name not found, a file to replace) grow to
// show their text whole, as the program's message dialog does.
#include "platform/window_state.h"
#include "resources/file_name.h"

#include <QChildEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

std::vector<std::string> FileFilters(const char* list) {
    std::vector<std::string> result;
    if (!list)
        return result;
    for (const char* p = list; *p; p += std::strlen(p) + 1)
        result.push_back(p);
    return result;
}

bool FillFileDialogResult(OpenFileName* request, const QByteArray& path, int nFilterIndex) {
    if (!request->lpstrFile || path.size() + 1 > request->nMaxFile)
        return false;
    CopyText(path, request->lpstrFile, request->nMaxFile);
    FileNameStart start = LocateFileName(request->lpstrFile);
    request->nFileOffset = start.fileName;
    request->nFileExtension = start.extension;
    if (request->lpstrFileTitle)
        CopyText(path.mid(start.fileName), request->lpstrFileTitle, request->nMaxFileTitle);
    if (nFilterIndex > 0)
        request->nFilterIndex = nFilterIndex;
    return true;
}

namespace {

// "Playback" and "*.pbf;*.fse" become "Playback (*.pbf *.fse)".
QStringList NameFilters(const char* list) {
    std::vector<std::string> parts = FileFilters(list);
    QStringList names;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = QString::fromLatin1(parts[i + 1].c_str()).replace(';', ' ');
        names << QString::fromLatin1(parts[i].c_str()) + " (" + pattern + ")";
    }
    return names;
}

// Grows a message box of the file dialog, as Qt has sized it, until its
// text is shown whole, within the screen's available area; a word wider
// than the line even then is broken where the line ends.
void FitBoxToText(QMessageBox* box) {
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    if (!label)
        return;
    QString text = box->property(WholeTextProperty).toString();
    QRect area = AvailableArea(box);
    QSize frame = box->frameGeometry().size();
    QSize room(std::max(0, area.width() - frame.width()),
               std::max(0, area.height() - frame.height()));
    QSize grow = TextGrowth(text, label->font(), label->alignment(), label->size(), room);
    label->setWordWrap(true);
    label->setText(BreakLongWords(text, label->font(), label->width() + grow.width()));
    if (grow.isNull())
        return;
    label->setMinimumSize(label->size() + grow);
    box->setFixedSize(box->size() + grow);
    box->move(KeepInside(box->frameGeometry(), area).topLeft());
}

// Once the dialog shows its folder, each column of its list after the
// names (which Qt shortens with an ellipsis where they must) takes the width
// its contents need, never less than it had, and the dialog widens until the
// list shows every column, within the screen's available area.
void FitColumnsToContents(QFileDialog* dialog) {
    auto* list = dialog->findChild<QTreeView*>("treeView");
    if (!list || !dialog->isVisible())
        return;
    QHeaderView* header = list->header();
    int columns = header->sectionSize(0);
    for (int i = 1; i < header->count(); ++i) {
        int had = header->sectionSize(i);
        list->resizeColumnToContents(i);
        header->resizeSection(i, std::max(had, header->sectionSize(i)));
        columns += header->sectionSize(i);
    }
    int grow = columns - list->viewport()->width();
    if (grow <= 0)
        return;
    QRect area = AvailableArea(dialog);
    int decorations = dialog->frameGeometry().width() - dialog->width();
    int width = std::min(dialog->width() + grow, area.width() - decorations);
    dialog->resize(width, dialog->height());
    dialog->move(KeepInside(dialog->frameGeometry(), area).topLeft());
}

// Watches a file dialog: once it is shown, and whenever it has read a
// folder, its columns are fitted; once a message box of its own is shown
// (and Qt has sized it), the box is fitted to its text.
class DialogWatch : public QObject {
  public:
    explicit DialogWatch(QFileDialog* dialog) : QObject(dialog), dialog_(dialog) {
        dialog->installEventFilter(this);
        if (auto* model = dialog->findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this,
                    [dialog](const QString& folder) {
                        FitColumnsToContents(dialog);
                        dialog->setProperty(FolderReadProperty, folder);
                    });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Show) {
            QTimer::singleShot(0, dialog_, [dialog = dialog_] { FitColumnsToContents(dialog); });
        } else if (event->type() == QEvent::ChildPolished) {
            auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child());
            if (box && !box->property(WholeTextProperty).isValid())
                box->installEventFilter(this);
        } else if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                box->setProperty(WholeTextProperty, box->text());
                QTimer::singleShot(0, box, [box] {
                    FitBoxToText(box);
                    if (TestHooks& hooks = Platform().hooks; hooks.fileDialogShown)
                        hooks.fileDialogShown(box);
                });
            }
        }
        return false;
    }

  private:
    QFileDialog* dialog_;
};

bool RunFileDialog(OpenFileName* request, bool save) {
    if (!request)
        return false;
    TestHooks& hooks = Platform().hooks;
    if (hooks.fileDialog) {
        int answer = hooks.fileDialog(request, save);
        if (answer >= 0)
            return answer == 1;
    }
    QWidget* owner = request->hwndOwner && request->hwndOwner->widget
                         ? request->hwndOwner->widget.data()
                         : nullptr;
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    new DialogWatch(&dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    bool mustExist = !save && (request->Flags & OFN_FILEMUSTEXIST);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(request->Flags & OFN_OVERWRITEPROMPT))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList names = NameFilters(request->lpstrFilter);
    dialog.setNameFilters(names);
    if (request->nFilterIndex >= 1 && request->nFilterIndex <= names.size())
        dialog.selectNameFilter(names[request->nFilterIndex - 1]);
    if (request->lpstrInitialDir && *request->lpstrInitialDir)
        dialog.setDirectory(QFile::decodeName(request->lpstrInitialDir));
    if (request->lpstrFile && *request->lpstrFile) {
        // A proposed name with a folder in front (a path given on the command
        // line, say) opens in that folder, resolved as the program opened it,
        // with only the name in the name box: a relative folder would
        // otherwise be taken as relative to the dialog's folder.
        QFileInfo proposed(QFile::decodeName(request->lpstrFile));
        if (proposed.fileName() != proposed.filePath())
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
    if (hooks.fileDialogShown)
        QTimer::singleShot(0, &dialog, [&dialog] { Platform().hooks.fileDialogShown(&dialog); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    int index = static_cast<int>(names.indexOf(dialog.selectedNameFilter())) + 1;
    return FillFileDialogResult(request, QFile::encodeName(dialog.selectedFiles().first()), index);
}

} // namespace

bool GetOpenFileName(OpenFileName* request) {
    return RunFileDialog(request, false);
}
bool GetSaveFileName(OpenFileName* request) {
    return RunFileDialog(request, true);
}
