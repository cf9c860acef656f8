#pragma once

#include <QString>

class QFileInfo;

// Symbolic links at the name of a file the program writes without the user choosing it (a file
// beside the one the user chose), followed as the kernel's protected_symlinks rule follows them: in
// a folder that everybody may write and that keeps others' files (sticky, as /tmp), only a link
// owned by the user or by the folder's owner. Anybody could have planted another one there, to make
// the program replace a file of the user's that the link leads to. Every other link is followed as
// it stands: the user made it. The rule is applied link by link in the one walk that finds the file
// a write replaces (AtomicFile), so no link can be planted between a check and the write.
class ProtectedLinks
{
public:
    // Links leading on to links end after this many.
    static constexpr int kLongestChain = 128;

    // Whether the link at `link` may be followed; true for a name that is no link (any more).
    [[nodiscard]] static bool MayFollow(const QFileInfo& link);
    // Why the link at `link` is not followed, said for a box.
    [[nodiscard]] static QString RefusalOf(const QFileInfo& link);
};
