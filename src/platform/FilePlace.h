#pragma once

#include <QString>

#include <sys/types.h>

#include <optional>
#include <utility>

// The entry a write of a path replaces: a name in a folder, once symbolic links are followed. The
// folder is known by its identity on disk (another way to it, a folder mounted twice, is the same
// folder). Where both names exist, the file itself decides: two names of one file are one, and
// "A.nhn" beside "a.nhn" on a disk that keeps case apart is another file. Where one does not exist
// yet, names differing only in case are taken as one: on a disk that ignores case (vfat, exFAT,
// NTFS) they will be. A hard link elsewhere is another name: a write replaces that name, not the
// file behind it.
class FilePlace
{
public:
    explicit FilePlace(const QString& path);
    // The entry of the name itself, a link at it not followed: where a write of another name ends
    // up that must not reach this name's own file.
    [[nodiscard]] static FilePlace OfName(const QString& path);

    [[nodiscard]] bool sameAs(const FilePlace& other) const;
    // Whether writes of `one` and of `other` replace the same entry: the one rule every comparison
    // of two file names goes through.
    [[nodiscard]] static bool SameFile(const QString& one, const QString& other);

private:
    enum class Links {
        Followed,
        NotFollowed
    };
    FilePlace(const QString& path, Links links);

    using Identity = std::pair<dev_t, ino_t>;
    [[nodiscard]] static std::optional<Identity> identityOf(const QString& path, Links links = Links::Followed);

    QString folderPath_;
    QString fileName_;
    std::optional<Identity> folder_;
    std::optional<Identity> file_;
};
