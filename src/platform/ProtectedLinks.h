#pragma once

#include <QString>

// Symbolic links at the name of a file the program writes without the user choosing it (a file
// beside the one the user chose), followed as the kernel's protected_symlinks rule follows them: in
// a folder that everybody may write and that keeps others' files (sticky, as /tmp), only a link
// owned by the user or by the folder's owner. Anybody could have planted another one there, to make
// the program replace a file of the user's that the link leads to. Every other link is followed as
// it stands: the user made it.
class ProtectedLinks
{
public:
    // Why a write of `path` must not follow the links at its name; empty when it may.
    [[nodiscard]] static QString RefusalFor(const QString& path);
};
