/*
 * Copies, saves and prints a list window's rich-text box, each through a dialog that tests may
 * replace. Each of the three dialog handlers is a function-local static; while it is empty, Qt's
 * own dialog is used, and a Set… call swaps in another handler and hands back the old one. Save
 * and Print both get their path from a lambda they hand to WriteTarget::Ask. The file type and the
 * printer that this lambda sets up are used only after Ask returns a path.
 */
#include "lists/ListOutput.h"

#include "controls/ExtendedRTB.h"
#include "controls/PrintIntoFile.h"
#include "platform/FileExtension.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WorkEndWhileAway.h"
#include "services/PrintDialogTarget.h"
#include "services/WriteTarget.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>

namespace {

// The handlers are created on first use and shared by every list window; each stays empty until a
// Set… call fills it.
ListOutput::SaveDialog& saveDialog()
{
    static ListOutput::SaveDialog dialog;
    return dialog;
}
ListOutput::FontDialog& fontDialog()
{
    static ListOutput::FontDialog dialog;
    return dialog;
}
ListOutput::PrintDialog& printDialog()
{
    static ListOutput::PrintDialog dialog;
    return dialog;
}

// A filter's position plus one is the SaveChoice type: 1 text, 2 RTF, 3 all files.
const QStringList kSaveFilters = {QStringLiteral("Text-Dateien (.txt) (*.txt)"),
                                  QStringLiteral("RichText-Dateien (.rtf) (*.rtf)"),
                                  QStringLiteral("alle Dateien (*)")};

ListOutput::SaveChoice askSavePath(QWidget* parent, const QString& title, const QString& folder)
{
    if (saveDialog())
        return saveDialog()(parent, title, folder);
    QFileDialog dialog(parent, title, folder, kSaveFilters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The list asks its own overwrite question, after the extension is added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // An accepted dialog with no file counts as a cancel, which is the empty path of a default
    // SaveChoice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A selected filter not found in kSaveFilters gives indexOf -1 and so type 0, which
    // WithExtension treats like any type but 2.
    return {dialog.selectedFiles().constFirst(), int(kSaveFilters.indexOf(dialog.selectedNameFilter())) + 1};
}

std::optional<QFont> askFont(QWidget* parent, const QString& title, const QFont& preset)
{
    if (fontDialog())
        return fontDialog()(parent, title, preset);
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, preset, parent, title);
    // nullopt when the user closed the dialog without choosing, so the caller keeps its font.
    return chosen ? std::optional<QFont>(font) : std::nullopt;
}

bool askPrinter(QWidget* parent, const WriteTarget::Request& target, QPrinter& printer, unsigned flags)
{
    if (printDialog())
        return printDialog()(parent, target.title, printer, flags);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(target.title);
    // The dialog offers "Selection" only when the box's print flags carry PD_SELECTION.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, (flags & ExtendedRTB::PD_SELECTION) != 0);
    PrintDialogTarget::Guard(dialog, target);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

ListOutput::SaveDialog ListOutput::SetSaveDialog(SaveDialog dialog)
{
    return std::exchange(saveDialog(), std::move(dialog));
}

ListOutput::FontDialog ListOutput::SetFontDialog(FontDialog dialog)
{
    return std::exchange(fontDialog(), std::move(dialog));
}

ListOutput::PrintDialog ListOutput::SetPrintDialog(PrintDialog dialog)
{
    return std::exchange(printDialog(), std::move(dialog));
}

void ListOutput::Copy(ExtendedRTB& box)
{
    box.selectAll();
    box.copy();
}

QString ListOutput::WithExtension(const QString& path, int type)
{
    // A name that has any extension keeps it, even one unlike the type: "a.doc" with type 2 stays
    // "a.doc", while "liste" with type 2 becomes "liste.rtf".
    if (!FileExtension::of(path).isEmpty())
        return path;
    return path + (type == 2 ? QStringLiteral(".rtf") : QStringLiteral(".txt"));
}

QString ListOutput::StartFolder(const QString& dataFilePath)
{
    if (!dataFilePath.isEmpty()) {
        const QString folder = QFileInfo(dataFilePath).absolutePath();
        // The data file's folder is used only while it still exists; an empty path or a missing
        // folder falls back to the home folder.
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

void ListOutput::Save(QWidget* parent, const ExtendedRTB& box, const Texts& texts, const QString& dataFilePath,
                      int& saveFileType)
{
    // Set before asking, so a cancelled save leaves the caller's type at 1.
    saveFileType = 1;
    int chosenType = 1;
    const WriteTarget::Request target{texts.saveTitle, texts.saveTitle, dataFilePath};
    const std::optional<QString> path = WriteTarget::Ask(parent, target, [&]() -> std::optional<QString> {
        const SaveChoice choice = askSavePath(parent, texts.saveTitle, StartFolder(dataFilePath));
        if (choice.path.isEmpty())
            return std::nullopt;
        // Overwritten by each answer the lambda gives; it reaches saveFileType only once Ask has
        // returned a path.
        chosenType = choice.type;
        return WithExtension(choice.path, choice.type);
    });
    if (!path)
        return;
    saveFileType = chosenType;
    // The format follows the final path's extension, not the filter: "x.rtf" saved under the text
    // filter is still written as RTF.
    const bool asRtf = FileExtension::of(*path).toLower() == QLatin1String(".rtf");
    if (QString reason; !box.SaveToFile(*path, asRtf, &reason))
        MessageBox::information(parent, texts.errorTitle,
                                QStringLiteral("Fehler beim Speichern der Datei!\r\n\r\n") + reason);
}

void ListOutput::Print(QWidget* parent, ExtendedRTB& box, const Texts& texts, const QString& dataFilePath)
{
    // Any answer but Yes skips the font choice; printing goes on in either case.
    if (MessageBox::yesNoCancel(parent, texts.fontTitle, texts.fontQuestion, MessageBox::Answer::Yes)
        == MessageBox::Answer::Yes) {
        if (const std::optional<QFont> font = askFont(parent, texts.fontDialogTitle, box.font())) {
            // The font is merged into the format of every character, so runs that carry their own
            // font change too, and it is then set as the box's own font as well.
            QTextCursor all(box.document());
            all.select(QTextCursor::Document);
            QTextCharFormat format;
            format.setFont(*font);
            all.mergeCharFormat(format);
            box.setFont(*font);
        }
    }
    const unsigned flags = box.GetPrintFlags(0);
    QPrinter printer;
    // The print dialog asks itself before it replaces a file; a printer prints into none.
    const WriteTarget::Request target{texts.printTitle, texts.printTitle, dataFilePath, CardIndexFiles::Writer::Other,
                                      false};
    if (!WriteTarget::Ask(parent, target, [&]() -> std::optional<QString> {
            if (!askPrinter(parent, target, printer, flags))
                return std::nullopt;
            return printer.outputFileName();
        }))
        return;
    // A printer that fails loses no data; the printing system reports it in its own queue. A print
    // into a file that did not reach it is told, or the user would trust a torn or old file.
    QString fileFailure;
    const bool printed = box.Print(printer, flags, parent, false, &fileFailure);
    // A long list prints for a while in this window's own thread: the user may have gone on meanwhile.
    WorkEndWhileAway::Note();
    // A failed print that leaves no reason, as a printer does, shows no box.
    if (!printed && !fileFailure.isEmpty())
        MessageBox::error(parent, PrintIntoFile::kFailureCaption, fileFailure);
}
