/*
 * Shows the common dialogs, each going to its installed handler when one is set and to the real
 * dialog otherwise. The handlers sit in function-local statics that the Set functions swap through
 * replace, which hands back the previous handler so it can be reinstated. AskTargetFile and
 * AskPrinter wrap their dialog in WriteTarget::Ask. Ask gets a callback that shows the dialog once
 * and yields the chosen path, or nothing on cancel.
 */
#include "exchange/ExchangeDialogs.h"

#include "controls/BBrowseFolder.h"
#include "platform/FileExtension.h"
#include "services/PrintDialogTarget.h"
#include "services/WriteTarget.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

ExchangeDialogs::SaveHandler& saveHandler()
{
    // A function-local static is created on first use, so the handlers do not depend on the order
    // in which globals are initialised.
    static ExchangeDialogs::SaveHandler handler;
    return handler;
}

ExchangeDialogs::FolderHandler& folderHandler()
{
    static ExchangeDialogs::FolderHandler handler;
    return handler;
}

ExchangeDialogs::FontHandler& fontHandler()
{
    static ExchangeDialogs::FontHandler handler;
    return handler;
}

ExchangeDialogs::PrintHandler& printHandler()
{
    static ExchangeDialogs::PrintHandler handler;
    return handler;
}

template <typename Handler>
Handler replace(Handler& current, Handler handler)
{
    // The previous handler is returned by value, so a caller can pass it back to the same Set
    // function afterwards.
    Handler previous = std::move(current);
    current = std::move(handler);
    return previous;
}

}  // namespace

QString ExchangeDialogs::AskSaveFile(QWidget* owner, const SaveRequest& request)
{
    if (saveHandler())
        return saveHandler()(owner, request);
    QFileDialog dialog(owner, request.title, request.startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(request.filters);
    // A rejected dialog, or one with no selection, gives an empty string, which callers read as a
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString ExchangeDialogs::AskTargetFile(QWidget* owner, const SaveRequest& request, const QString& extension)
{
    const WriteTarget::Request target{request.title, QStringLiteral("Datei exportieren."), request.dataFile,
                                      request.writer};
    // Only a name with no extension gets the default one, so "notes" gains `extension` while
    // "notes.txt" stays as typed. A cancel comes back as nothing and becomes the empty string, as
    // in AskSaveFile.
    return WriteTarget::Ask(owner, target,
                            [&]() -> std::optional<QString> {
                                QString path = AskSaveFile(owner, request);
                                if (path.isEmpty())
                                    return std::nullopt;
                                if (FileExtension::of(path).isEmpty())
                                    path += extension;
                                return path;
                            })
        .value_or(QString());
}

QString ExchangeDialogs::AskFolder(QWidget* owner, const QString& title, const QString& startFolder)
{
    if (folderHandler())
        return folderHandler()(owner, title, startFolder);
    BBrowseFolder picker;
    picker.title = title;
    // preset belongs to the class rather than to this picker, so it is set just before Browse and
    // stays set for later pickers.
    BBrowseFolder::preset = startFolder;
    return picker.Browse(owner) ? picker.result : QString();
}

std::optional<QFont> ExchangeDialogs::AskFont(QWidget* owner, const QFont& font, const QString& title)
{
    if (fontHandler())
        return fontHandler()(owner, font, title);
    bool chosen = false;
    const QFont result = QFontDialog::getFont(&chosen, font, owner, title);
    return chosen ? std::optional<QFont>(result) : std::nullopt;
}

namespace {

bool askPrinterOnce(QWidget* owner, QPrinter& printer, const WriteTarget::Request& target)
{
    // A test handler gets only the printer and the title, so the PrintDialogTarget guard applies
    // to the real dialog alone.
    if (printHandler())
        return printHandler()(owner, printer, target.title);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(target.title);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    PrintDialogTarget::Guard(dialog, target);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

bool ExchangeDialogs::AskPrinter(QWidget* owner, QPrinter& printer, const QString& title, const QString& dataFile)
{
    // The print dialog asks itself before it replaces a file; a printer prints into none.
    const WriteTarget::Request target{title, title, dataFile, CardIndexFiles::Writer::Other, false};
    return WriteTarget::Ask(owner, target,
                            [&]() -> std::optional<QString> {
                                if (!askPrinterOnce(owner, printer, target))
                                    return std::nullopt;
                                // The output file name goes to WriteTarget for its check; Qt
                                // leaves it empty when printing to a physical printer.
                                return printer.outputFileName();
                            })
        .has_value();
}

QString ExchangeDialogs::StartFolder(const QString& dataFilePath)
{
    const QFileInfo info(dataFilePath);
    // An empty path names no data file, so it goes straight to the home folder. For example,
    // "/data/cards/box.dat" in an existing folder gives "/data/cards".
    if (!dataFilePath.isEmpty() && info.absoluteDir().exists())
        return info.absolutePath();
    return QDir::homePath();
}

ExchangeDialogs::SaveHandler ExchangeDialogs::SetSaveHandler(SaveHandler handler)
{
    return replace(saveHandler(), std::move(handler));
}

ExchangeDialogs::FolderHandler ExchangeDialogs::SetFolderHandler(FolderHandler handler)
{
    return replace(folderHandler(), std::move(handler));
}

ExchangeDialogs::FontHandler ExchangeDialogs::SetFontHandler(FontHandler handler)
{
    return replace(fontHandler(), std::move(handler));
}

ExchangeDialogs::PrintHandler ExchangeDialogs::SetPrintHandler(PrintHandler handler)
{
    return replace(printHandler(), std::move(handler));
}
