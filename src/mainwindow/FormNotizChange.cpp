/*
 * Finds every data file below a folder, lists each with name, size and date, and hands back the
 * file or files the user picks. Create searches before any window exists. If nothing is found it
 * returns 0 without showing the window, and WhyNothingFound can then explain why. found_ is the
 * shared state: list row i always shows found_[i], so every sort is followed by FillRows.
 * Placement, column widths and sort index are stored on both open and close, and OnCreate restores
 * them.
 */
#include "mainwindow/FormNotizChange.h"

#include "data/FileKind.h"
#include "data/WDaten.h"
#include "data/WFileInfo.h"
#include "editor/WindowPlace.h"
#include "editor/WordListLook.h"
#include "platform/IniFile.h"
#include "platform/LineEnds.h"
#include "platform/widgets/MessageBox.h"
#include "settings/WSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QStatusBar>

#include <algorithm>

namespace {

// Section of the settings file that holds this window's placement.
constexpr const char* kPlacementSection = "NotizWechselKoordinaten";
// Kept under WSettings::kSection; holds the sort combo index as decimal text, for example "1" for
// date.
const QString kSortKey = QStringLiteral("ListviewSort");

// Chops trailing slashes but never the last character, so "/data//" gives "/data" and "/" stays
// "/".
QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

}  // namespace

FormNotizChange::FormNotizChange() : programFolder_(QCoreApplication::applicationDirPath()) {}

// Only stores the values. settings must be non-null before the window is built, since OnCreate,
// AddColumns and StoreWindowState dereference it.
void FormNotizChange::SetData(int mode, WSettings* settings, const QString& rootFolder)
{
    mode_ = mode;
    settings_ = settings;
    rootFolder_ = rootFolder;
}

// chosenPath is cleared first, so a run that ends without a choice leaves it empty.
int FormNotizChange::Create(QWidget* owner)
{
    chosenPath.clear();
    FindFiles();
    // No file found: result 0 is set and the window is never built.
    if (found_.isEmpty()) {
        setResult(0);
        return 0;
    }
    return FormNotizChange_Base::Create(owner);
}

// Example: the root is set but holds no .nhn file, so found_ stays empty and the program folder is
// searched. Files from both folders are never mixed.
void FormNotizChange::FindFiles()
{
    found_.clear();
    if (!rootFolder_.isEmpty())
        SearchDataFiles(withoutTrailingSlash(rootFolder_));
    if (found_.isEmpty() && !programFolder_.isEmpty())
        SearchDataFiles(withoutTrailingSlash(programFolder_));
}

// Looks only at the root folder, in this order: not set, not a directory, or a directory with no
// data file below it.
QString FormNotizChange::WhyNothingFound() const
{
    const QString setting =
        QStringLiteral("in den Einstellungen unter \"Pfadangaben\", \"Pfadangabe zu Notizenhorstdatei\"");
    if (rootFolder_.isEmpty())
        return QStringLiteral("Es ist noch kein Ordner für die Notizenhorst-Dateien angegeben. Er wird %1 gewählt; "
                              "die Notizenhorst-Dateien darin werden dann zur Auswahl angeboten.")
            .arg(setting);
    if (!QFileInfo(rootFolder_).isDir())
        return QStringLiteral("Den Ordner \"%1\", der %2 angegeben ist, gibt es nicht.").arg(rootFolder_, setting);
    return QStringLiteral("Im Ordner \"%1\", der %2 angegeben ist, und in seinen Unterordnern liegt keine "
                          "Notizenhorst-Datei (*.nhn).")
        .arg(rootFolder_, setting);
}

// Hidden and system entries are included, so hidden subfolders are searched too. A subfolder's
// files are appended at its place in the name order, between its siblings.
void FormNotizChange::SearchDataFiles(const QString& folder)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Only links to folders are skipped; a link to a file still counts if its name is a data
        // file's.
        if (entry.isSymLink() && entry.isDir())
            continue;
        if (entry.isDir())
            SearchDataFiles(entry.filePath());
        else if (FileKind::Of(entry.fileName()) == FileKind::Kind::DataFile)
            // The chosen path becomes the data file's: stored, it must name it from any folder.
            found_.append(SNhn{entry.completeBaseName(), entry.absoluteFilePath(),
                               WFileInfo::MinuteStamp(entry.filePath()), entry.size()});
    }
}

// Name sorts ascending by QString comparison, which is case-sensitive, so "Zettel" comes before
// "alt". Date and size sort descending, newest or largest first. Any other index, such as -1 from
// an empty combo, leaves the order as it is.
void FormNotizChange::SortDataFiles()
{
    // Stable: equal keys keep the order in which the search found them.
    switch (SortIndex()) {
    case SortByName:
        std::stable_sort(found_.begin(), found_.end(), [](const SNhn& a, const SNhn& b) { return a.name < b.name; });
        break;
    case SortByDate:
        std::stable_sort(found_.begin(), found_.end(), [](const SNhn& a, const SNhn& b) { return a.stamp > b.stamp; });
        break;
    case SortBySize:
        std::stable_sort(found_.begin(), found_.end(), [](const SNhn& a, const SNhn& b) { return a.size > b.size; });
        break;
    default: break;
    }
}

void FormNotizChange::OnCreate()
{
    WindowPlace::Restore(windowSettings_, this, settings_->FilePath(), kPlacementSection);
    if (QFileInfo::exists(settings_->FilePath()))
        ApplyFontsAndColour();
    setWindowTitle(mode_ == kCombine ? QStringLiteral("Notizenhorst kombinieren")
                                     : QStringLiteral("Notizenhorst wechseln"));
    lv_1->SetMultipleSelection(mode_ == kCombine);
    combo_1->addItems({QStringLiteral("Namen"), QStringLiteral("Letzte Änderung"), QStringLiteral("Dateigröße")});
    // Name is shown, but found_ is not sorted here, so without a stored value the rows keep the
    // search order.
    combo_1->setCurrentIndex(SortByName);
    lv_1->SetFullRowSelect(true);
    AddColumns();

    const QString storedSort = QFileInfo::exists(settings_->FilePath())
                                   ? IniFile::read(settings_->FilePath(), WSettings::kSection, kSortKey, QString())
                                   : QString();
    if (!storedSort.isEmpty()) {
        const int index = storedSort.toInt();
        // A value outside 0..2, such as "7", falls back to name; non-numeric text gives toInt 0,
        // which is name too.
        combo_1->setCurrentIndex(index >= SortByName && index <= SortBySize ? index : SortByName);
        SortDataFiles();
    }
    FillRows();
    // The keyboard starts on the first file, so Return opens it and Down goes on to the second. The
    // files to combine are all the user's choice: there the first row only takes the keyboard.
    if (mode_ == kCombine)
        lv_1->selectionModel()->setCurrentIndex(lv_1->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    else
        (void)lv_1->SelectItem(0);  // there is a row: the window opens only when files were found
    lv_1->setFocus();
    // Called directly so the status bar and description match the starting selection.
    OnSelectionChange();
}

void FormNotizChange::ApplyFontsAndColour()
{
    WordListLook::FromSettings(*settings_).Apply(lv_1, {lv_1, rtb_1});
    rtb_1->setFont(settings_->MainSchrift.toQFont());
}

void FormNotizChange::AddColumns()
{
    const WSettings::Numbers3& stored = settings_->NHCColWidth;
    // Stored widths are used as soon as any one of the three is non-zero, and then all three are
    // taken, zeros included. Otherwise each column gets a third: an inside width of 601 gives 200.
    const bool useStored = std::any_of(stored.begin(), stored.end(), [](qint32 width) { return width != 0; });
    // The viewport has no size before the window is shown; the frame's inside has.
    const int share = (lv_1->contentsRect().width() - 1) / 3;
    const QString headings[] = {QStringLiteral("Name"), QStringLiteral("Größe"), QStringLiteral("Zuletzt geändert")};
    for (int column = 0; column < 3; ++column)
        lv_1->InsertColumn(column, headings[column], useStored ? stored[column] : share);
}

// Rows are built in found_ order, which OnSelectionChange and OnOpen rely on to map a row back to
// its file. The size and date text is read anew from the file, not taken from the SNhn fields.
void FormNotizChange::FillRows()
{
    lv_1->DeleteAllItems();
    QList<QStringList> rows;
    rows.reserve(found_.size());
    WFileInfo facts;
    for (const SNhn& file : std::as_const(found_)) {
        facts.SetFile(file.path);
        rows.append({file.name, facts.GetSizeText(), facts.GetLastWriteTimeText()});
    }
    lv_1->AddItems(rows);
}

void FormNotizChange::OnSortChange()
{
    SortDataFiles();
    FillRows();
    OnSelectionChange();
}

void FormNotizChange::OnSelectionChange()
{
    const int row = lv_1->GetSelectedItem();
    // No selection, or a row past found_, clears the status bar; the description keeps its old
    // text.
    if (row < 0 || row >= found_.size()) {
        statusb->showMessage(QString());
        return;
    }
    const QString& path = found_[row].path;
    WFileInfo facts;
    facts.SetFile(path);
    const QString status[] = {path, facts.GetLastWriteTimeText(), facts.GetSizeText()};
    // The status line shows the field the list is sorted by: path for name, date for date, size
    // for size. The clamp keeps an index of -1 in range.
    statusb->showMessage(status[std::clamp(SortIndex(), 0, 2)]);
    rtb_1->setPlainText(LineEnds::toWidget(WDaten::ReadFileDescription(path)));
}

void FormNotizChange::OnOpen()
{
    QList<int> rows = lv_1->GetSelectedItems();
    // Sorted so chosenPaths follows row order, not the order in which rows were clicked.
    std::sort(rows.begin(), rows.end());
    if (mode_ == kCombine) {
        // Fewer than two rows when combining: a message appears, and the window stays open with
        // its state not yet stored.
        if (rows.size() < 2) {
            MessageBox::information(this, QStringLiteral("Zu wenig Einträge gewählt"),
                                    QStringLiteral("Es müssen mindestens zwei Einträge gewählt werden, andernfalls "
                                                   "macht das Kombinieren von Notizenhorsten keinen Sinn!"));
            return;
        }
        chosenPaths.clear();
        for (int row : rows)
            chosenPaths.append(found_[row].path);
    } else {
        if (rows.isEmpty())
            return;
        chosenPath = found_[rows.first()].path;
    }
    StoreWindowState();
    EndDialog(1);
}

bool FormNotizChange::OnCloseQuery()
{
    // State is kept even when the window is closed without a choice.
    StoreWindowState();
    return false;
}

void FormNotizChange::StoreWindowState()
{
    WindowPlace::Store(windowSettings_);
    for (int column = 0; column < 3; ++column)
        settings_->NHCColWidth[column] = lv_1->GetColumnWidth(column);
    // Column widths go into the in-memory settings, but the sort index is written straight to the
    // file, and only when that file exists.
    if (QFileInfo::exists(settings_->FilePath()))
        (void)IniFile::write(settings_->FilePath(), WSettings::kSection, kSortKey, QString::number(SortIndex()));
}
