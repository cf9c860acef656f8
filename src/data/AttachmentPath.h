#pragma once

#include <QString>

// The rules for one attachment item (an item of entry field 6): whether it is a web or mail
// address, where a file item lies on disk, and how a file is written relative to a base folder.
// Items written on Windows are accepted: "\" counts as "/", and a drive letter or a leading "//"
// makes a path absolute.
class AttachmentPath
{
public:
    // True when the item starts (A-Z folded) with one of the address schemes "http://", "https://",
    // "ftp://", "telnet://", "news:", "mailto:", "outlook:". A scheme further on does not count.
    [[nodiscard]] static bool IsAddress(const QString& item);
    // True when the item starts with "outlook:", which no program here opens.
    [[nodiscard]] static bool IsOutlookAddress(const QString& item);
    [[nodiscard]] static QString WithSlashes(QString path);
    // "/...", "//..." or a drive letter with colon.
    [[nodiscard]] static bool IsAbsolute(const QString& path);
    // Where a file item lies: an absolute item as written, a relative one below `baseFolder`; one
    // that is not there, or any when the base folder is empty, below `programFolder`, where items
    // of earlier versions were made relative to. Never below the working folder.
    [[nodiscard]] static QString Resolve(const QString& item, const QString& baseFolder, const QString& programFolder);
    // `file` relative to the folder `base`, with "/": the file unchanged when it is relative
    // itself, lies on another drive or there is no base; "../" for each folder of the base below the common part.
    [[nodiscard]] static QString MakeRelative(const QString& base, const QString& file);
};
