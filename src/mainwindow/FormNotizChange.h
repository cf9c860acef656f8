#pragma once

#include "mainwindow/SNhn.h"
#include "mainwindow/FormNotizChange_Base.h"

#include "platform/WArray.h"
#include "settings/WWindowSettings.h"

#include <QStringList>

class WSettings;

// Lets the user pick data files without a file dialog: every ".nhn" file below the data-file
// folder, sorted by name, date or size, with the selected file's description. Mode 1 chooses one
// file to switch to, mode 2 at least two to combine.
class FormNotizChange : public FormNotizChange_Base
{
    Q_OBJECT
public:
    static constexpr int kSwitch = 1;
    static constexpr int kCombine = 2;
    enum SortIndex {
        SortByName = 0,
        SortByDate = 1,
        SortBySize = 2
    };

    FormNotizChange();

    // `settings` keeps the column widths and names the settings file; `rootFolder` is where the
    // search starts ("Nhnpfad").
    void SetData(int mode, WSettings* settings, const QString& rootFolder);
    // Searched when nothing lies below the root folder; the program's folder by default.
    void SetProgramFolder(const QString& folder) { programFolder_ = folder; }

    // Runs the window; 0 at once, without showing it, when no data file was found.
    int Create(QWidget* owner);

    // Appends every ".nhn" file below `folder` (depth first, by name). Folder links are not
    // followed, so a link cycle cannot recurse; folders that cannot be read are skipped.
    void SearchDataFiles(const QString& folder);
    void SortDataFiles();

    // Results after end code 1: mode 1 the chosen file, mode 2 the chosen files in row order.
    QString chosenPath;
    QStringList chosenPaths;

    const WArray<SNhn>& FoundFiles() const { return found_; }
    // After a run that found no data file: why, in the words of the settings where the folder is set.
    [[nodiscard]] QString WhyNothingFound() const;

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnOpen() override;
    void OnSortChange() override;
    void OnSelectionChange() override;

private:
    void FindFiles();
    void ApplyFontsAndColour();
    void AddColumns();
    void FillRows();
    void StoreWindowState();
    int SortIndex() const { return combo_1->currentIndex(); }

    int mode_ = kSwitch;
    WSettings* settings_ = nullptr;
    QString rootFolder_;
    QString programFolder_;
    WArray<SNhn> found_;
    WWindowSettings windowSettings_;
};
