/*
 * Runs a modal, folder-only dialog that starts at the shared preset, else the file system root
 * when wholeTree is set, else root, else home, and stores the chosen folder cleaned, absolute and
 * ending with a slash.
 */
#include "controls/BBrowseFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString BBrowseFolder::preset;

namespace {

bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString withTrailingSlash(const QString& path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}

}  // namespace

BBrowseFolder::BBrowseFolder()
{
    // Every new picker empties the preset, so a folder written for an earlier picker never carries
    // over.
    preset.clear();
}

// A preset that does not exist leaves the dialog where it would start without one.
QString BBrowseFolder::startFolder() const
{
    if (isFolder(preset))
        return QDir::cleanPath(preset);
    if (wholeTree)
        return QDir::rootPath();
    if (isFolder(root))
        return QDir::cleanPath(root);
    return QDir::homePath();
}

bool BBrowseFolder::Browse(QWidget* owner)
{
    QFileDialog dialog(owner, title, startFolder());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Cleared first, so a cancel or a failed choice leaves result empty.
    result.clear();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    // An empty selection or a path that is not an existing folder counts as no choice.
    if (chosen.isEmpty() || !isFolder(chosen.first()))
        return false;
    result = withTrailingSlash(QDir::cleanPath(QFileInfo(chosen.first()).absoluteFilePath()));
    return true;
}
