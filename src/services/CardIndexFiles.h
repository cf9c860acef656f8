#pragma once

#include <QString>

class QWidget;

// The files of the open card index that only its own save writes: the data file and, beside it
// under its name, the backup copy and the bookmarks. Every other writer (an export, a list, a
// print into a file, the saved results) asks here before it takes the target the user chose: an
// export over the data file would go unnoticed until the next start, whose first change would then
// copy the few exported entries over the backup copy too.
class CardIndexFiles
{
public:
    enum class Role {
        None,
        DataFile,
        BackupCopy,
        Bookmarks,
    };

    // A card index without a file (empty `dataPath`) has no such files.
    explicit CardIndexFiles(const QString& dataPath) : dataPath_(dataPath) {}

    // Which of the files a write of `target` would replace: the same name in the same folder once
    // symbolic links are followed, whatever way leads to the folder. Names differing only in case
    // are other files, as Linux has them, unless the folder's file system makes them one file. A
    // hard link elsewhere is another name: a write replaces that name, not the file behind it.
    [[nodiscard]] Role RoleOf(const QString& target) const;
    // When `target` is one of the files, says so in a box titled `title` and returns true: the
    // caller asks for another target.
    [[nodiscard]] bool Refuses(QWidget* owner, const QString& title, const QString& target) const;
    // What `target` of `role` (not None) is, for a box.
    [[nodiscard]] static QString RefusalText(const QString& target, Role role);

private:
    QString dataPath_;
};
