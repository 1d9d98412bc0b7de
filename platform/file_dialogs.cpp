// The open and save file dialogs on Qt's own (non-native) file dialog: the
// filter list and index, the starting folder and proposed name, the
// must-exist and overwrite-prompt flags, and the record filled from the
// chosen name.
#include "platform/window_state.h"
#include "resources/file_name.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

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

bool RunFileDialog(OpenFileName* request, bool save) {
    if (!request)
        return false;
    if (TestHooks& hooks = Platform().hooks; hooks.fileDialog)
        return hooks.fileDialog(request, save);
    QWidget* owner = request->hwndOwner && request->hwndOwner->widget
                         ? request->hwndOwner->widget.data()
                         : nullptr;
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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
