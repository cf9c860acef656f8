#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The warnings of backups that were not made, one for each kind of backup. A warning stands until a
// later backup of its kind is made, whatever the user does meanwhile: until then the work is not
// where the user may think it is. The side files that the data file's name leaves no room for are
// said once, as long as the card index has that name, and so are bookmarks that the card index may
// not write (another card index's) from the save that could not write them. The status bar's first
// pane shows them over its own text.
class BackupWarnings
{
public:
    enum class Kind {
        Copy,                  // the automatic backup copy beside the data file
        SideFilesWithoutRoom,  // the copy and the bookmarks that can never be beside the data file
        ExtraBackup,           // the copy of the data file in the backup folder
        Bookmarks,             // the bookmarks file beside the data file, which the card index may not write
    };

    // An empty warning takes the kind's warning away.
    void Set(Kind kind, const QString& warning) { warnings_[index(kind)] = warning; }
    [[nodiscard]] bool Stands(Kind kind) const { return !warnings_[index(kind)].isEmpty(); }
    // Every warning that stands, the automatic copy's first (the work it misses is lost at a crash);
    // empty when none stands.
    [[nodiscard]] QStringList Texts() const;

private:
    static constexpr std::size_t index(Kind kind) { return std::size_t(kind); }

    std::array<QString, 4> warnings_;
};
