#pragma once

#include "services/CardIndexFiles.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The one way a writer takes a file that the user chose in a dialog: a target that the writer may
// not take (CardIndexFiles) is refused with a box, an existing file is replaced only after "Ja" to
// the overwrite question, and after either the dialog comes back, until the user chooses a file
// that may be written or cancels.
class WriteTarget
{
public:
    struct Request {
        QString title;           // of the refusal box
        QString overwriteTitle;  // of the overwrite question
        QString dataFile;        // the open card index's data file
        CardIndexFiles::Writer writer = CardIndexFiles::Writer::Other;
        // False where the dialog asks before a file is replaced itself (the print dialog).
        bool asksOverwrite = true;
        // The overwrite question's text for a path, where the writer knows more than the file
        // (a card index loaded in part); empty: OverwriteText.
        std::function<QString(const QString& path)> overwriteText{};
    };
    // One showing of the dialog: the chosen path (an extension the writer adds already added),
    // nullopt when cancelled, an empty path when the choice names no file (a printer).
    using Dialog = std::function<std::optional<QString>()>;

    // The path that may be written (empty for no file), or nullopt when the user cancelled.
    [[nodiscard]] static std::optional<QString> Ask(QWidget* owner, const Request& request, const Dialog& dialog);
    // Tells the user with a box and returns true when the writer may not take `path` (CardIndexFiles);
    // false for a path that may be written, and for none.
    [[nodiscard]] static bool Refuses(QWidget* owner, const Request& request, const QString& path);
    // The question before `path` is replaced; a card index says what would be lost.
    [[nodiscard]] static QString OverwriteText(const QString& path);
};
