#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class ExtendedRTB;
class QPrinter;
class QWidget;

// Copy, save and print of a list window's text. Each window words its boxes a little
// differently, so it hands its own texts over.
class ListOutput
{
public:
    struct Texts {
        QString saveTitle;   // file dialog and overwrite question
        QString errorTitle;  // failed save
        QString fontTitle;   // the question before printing
        QString fontQuestion;
        QString fontDialogTitle;
        QString printTitle;
    };

    // What the save dialog answered: an empty path is a cancel; `type` is the chosen file type,
    // 1 text, 2 RTF, 3 all files.
    struct SaveChoice {
        QString path;
        int type = 1;
    };
    using SaveDialog = std::function<SaveChoice(QWidget* parent, const QString& title, const QString& folder)>;
    using FontDialog = std::function<std::optional<QFont>(QWidget* parent, const QString& title, const QFont& preset)>;
    // Sets the printer up; false when the user cancelled.
    using PrintDialog = std::function<bool(QWidget* parent, const QString& title, QPrinter& printer, unsigned flags)>;

    // Tests answer the dialogs themselves; each setter returns the handler it replaces
    // (empty: Qt's dialog).
    [[nodiscard]] static SaveDialog SetSaveDialog(SaveDialog dialog);
    [[nodiscard]] static FontDialog SetFontDialog(FontDialog dialog);
    [[nodiscard]] static PrintDialog SetPrintDialog(PrintDialog dialog);

    // The whole text selected and on the clipboard (line ends "\n").
    static void Copy(ExtendedRTB& box);
    // Asks for a file, starting in the folder of the open card index's data file `dataFilePath`,
    // adds ".txt" or ".rtf" by the chosen type when the name has none, asks again for a file that
    // may not be written or is not to be replaced (WriteTarget), writes RTF for ".rtf" and
    // Windows-1252 text otherwise; a failed write of either is reported. `saveFileType` receives
    // the chosen type.
    static void Save(QWidget* parent, const ExtendedRTB& box, const Texts& texts, const QString& dataFilePath,
                     int& saveFileType);
    // Offers a font for the whole text first, then prints the box (its selection when it has one);
    // the print dialog comes back while it names a file to print into that may not be replaced. A
    // print into a file that did not reach it is told in a box.
    static void Print(QWidget* parent, ExtendedRTB& box, const Texts& texts, const QString& dataFilePath);

    // The chosen path with the extension its type adds when it has none.
    [[nodiscard]] static QString WithExtension(const QString& path, int type);
    // Where the list dialogs start: the data file's folder, else the home folder.
    [[nodiscard]] static QString StartFolder(const QString& dataFilePath);
};
