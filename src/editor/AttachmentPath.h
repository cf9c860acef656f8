#pragma once

#include "platform/WString.h"

// File items of the attachments field as the editor stores them.
class AttachmentPath
{
public:
    // `path` relative to the folder `base`, written with "/": "../" for every folder of the
    // base below the part both share. A path that is not absolute (an address, a relative item)
    // or a Windows path with a drive stays as it is; an empty path gives "".
    [[nodiscard]] static WString MakeRelative(const QString& base, const QString& path);
    // Whether the item is an absolute file path that may be stored relative.
    [[nodiscard]] static bool IsAbsoluteFile(const QString& item);
};
