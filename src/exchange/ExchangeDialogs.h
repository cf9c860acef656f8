#pragma once

#include "services/CardIndexFiles.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

// The common dialogs of the export, print and import windows: the save dialog (no overwrite
// prompt of its own: the windows ask themselves), the folder picker, the font dialog and the
// print dialog. Tests put their own answers in place of each.
class ExchangeDialogs
{
public:
    struct SaveRequest {
        QString title;
        QString startFolder;
        QStringList filters;  // "Name (*.a *.b)"
        // The open card index's data file: neither it nor the files beside it that only its save
        // writes are taken as a target, nor a card index unless `writer` may (CardIndexFiles).
        QString dataFile;
        CardIndexFiles::Writer writer = CardIndexFiles::Writer::Other;
    };
    using SaveHandler = std::function<QString(QWidget* owner, const SaveRequest& request)>;
    using FolderHandler = std::function<QString(QWidget* owner, const QString& title, const QString& startFolder)>;
    using FontHandler = std::function<std::optional<QFont>(QWidget* owner, const QFont& font, const QString& title)>;
    using PrintHandler = std::function<bool(QWidget* owner, QPrinter& printer, const QString& title)>;

    // The chosen path, or empty when cancelled.
    [[nodiscard]] static QString AskSaveFile(QWidget* owner, const SaveRequest& request);
    // The save dialog until the user cancels (empty) or chooses a file that may be written
    // (WriteTarget): a name without extension gets `extension`.
    [[nodiscard]] static QString AskTargetFile(QWidget* owner, const SaveRequest& request, const QString& extension);
    // The chosen folder ending in "/", or empty when cancelled.
    [[nodiscard]] static QString AskFolder(QWidget* owner, const QString& title, const QString& startFolder);
    [[nodiscard]] static std::optional<QFont> AskFont(QWidget* owner, const QFont& font, const QString& title);
    // True when the user confirmed; the printer then holds the choice. The dialog comes back while
    // it names a file to print into that the print may not replace (WriteTarget; `dataFile` is the
    // open card index's).
    [[nodiscard]] static bool AskPrinter(QWidget* owner, QPrinter& printer, const QString& title,
                                         const QString& dataFile);

    // Where the dialogs start: the data file's folder when it exists, else the home folder.
    [[nodiscard]] static QString StartFolder(const QString& dataFilePath);

    // Each returns the handler it replaces; an empty handler restores the real dialog.
    static SaveHandler SetSaveHandler(SaveHandler handler);
    static FolderHandler SetFolderHandler(FolderHandler handler);
    static FontHandler SetFontHandler(FontHandler handler);
    static PrintHandler SetPrintHandler(PrintHandler handler);
};
