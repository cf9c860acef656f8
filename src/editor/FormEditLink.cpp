/*
 * Edits one attachment line. OnCreate picks the title from whether a text was given. OK and cancel
 * both copy the box back into linkText and end with 1 or 0. Browse puts a chosen file path into
 * the box and remembers that file's folder for the next file dialog.
 */
#include "editor/FormEditLink.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Joined with ";;" into the filter string that QFileDialog takes.
const QStringList kFilters = {
    QStringLiteral("Alle Dateien (*)"),
    QStringLiteral("MS-Office und Acrobat Reader (*.doc *.xls *.ppt *.pdf)"),
    QStringLiteral("Text- und Richtext-Dateien (*.txt *.rtf)"),
    QStringLiteral("Html-Dateien (*.*htm*)"),
    QStringLiteral("Grafik-Dateien (*.jpg *.gif *.bmp *.psd *.tif* *.png *.jp2 *.dib *.emf *.eps *.tga *.wmf)"),
};

}  // namespace

void FormEditLink::SetData(const WString& text, const QString& startFolder)
{
    linkText = text;
    folder = startFolder;
}

void FormEditLink::OnCreate()
{
    if (linkText.isEmpty()) {
        setWindowTitle(QStringLiteral("Neuer Eintrag."));
        textb_1->clear();
    } else {
        setWindowTitle(QStringLiteral("Eintrag ändern."));
        textb_1->setText(linkText);
    }
    textb_1->setFocus();
}

void FormEditLink::OnOk()
{
    linkText = textb_1->text();
    EndDialog(1);
}

void FormEditLink::OnCancel()
{
    // Cancel also copies the box, so linkText holds the edited text even with result 0.
    linkText = textb_1->text();
    EndDialog(0);
}

void FormEditLink::OnBrowse()
{
    const QString path = ChooseFile();
    // A cancelled choice returns an empty path and leaves both the box and the folder unchanged.
    if (path.isEmpty())
        return;
    textb_1->setText(path);
    folder = QFileInfo(path).absolutePath();
    // absolutePath gives "/home/a" for "/home/a/doc.pdf", which becomes "/home/a/"; the root "/"
    // already ends in a slash and stays "/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
}

QString FormEditLink::ChooseFile()
{
    // A chooser set with SetFileChooser takes the place of the file dialog.
    if (chooseFile_)
        return chooseFile_(folder);
    // The process's working folder never changes; without a folder the dialog starts at home.
    const QString start = folder.isEmpty() ? QDir::homePath() : folder;
    return QFileDialog::getOpenFileName(this, QStringLiteral("Datei auswählen."), start,
                                        kFilters.join(QStringLiteral(";;")));
}
