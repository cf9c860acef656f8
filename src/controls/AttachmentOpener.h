#pragma once

#include <QString>

class QWidget;

// The one rule for opening an attachment file, in every window that opens one: a file that is a
// program or starts one goes to the desktop only after the user said so, since the desktop would
// run it or install it: an executable, a ".desktop" launcher, and what the desktop hands to a
// program that runs it (Windows programs and installers, batch files, Java archives, shell
// scripts without their x bit, application images), told by the name or the content.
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
