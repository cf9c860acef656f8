#pragma once

#include <QString>

class QWidget;

// The one rule for opening an attachment file, in every window that opens one: a file that is a
// program or starts one (executable, or a ".desktop" launcher) goes to the desktop only after the
// user said so, since the desktop would run it.
class AttachmentOpener
{
public:
    enum class Result {
        Opened,
        Declined,
        Failed
    };

    // Asks about a program, then hands the file to the desktop's viewer; `path` exists.
    [[nodiscard]] static Result OpenFile(QWidget* parent, const QString& path);
};
