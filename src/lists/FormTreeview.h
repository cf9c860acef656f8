#pragma once

#include "lists/FormTreeview_Base.h"
#include "lists/KeywordIndex.h"
#include "services/WindowWorker.h"

#include <QPersistentModelIndex>
#include <QStandardItemModel>

class WDaten;
class WSettings;

// The keyword tree beside the main window: every distinct keyword as a root, under a node the
// keywords that occur together with every keyword of its path, and beside the tree the entries
// that carry the whole path. A double click on an entry asks the main window to show it (the
// window posts the entry's number); it changes nothing itself.
class FormTreeview : public FormTreeview_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "TreeviewKoordinaten";

    FormTreeview();

    void SetData(WDaten* data, WSettings* settings);

    bool isOpen = false;
    bool rootsBuilt = false;
    bool numberAscending = true;
    bool titleAscending = false;
    int sortColumn = 0;

    void BuildKeywordRoots();
    // Computes the children of the node at `index` when it has none.
    void ExpandKeywordNode(const QModelIndex& index);
    void ListEntriesForPath(const QModelIndex& index);
    void ShowSelectedEntry();
    bool IsBusy() const { return worker_.IsBusy(); }

    // The texts from the node up to its root.
    [[nodiscard]] QStringList PathOf(const QModelIndex& index) const;
    const QStandardItemModel& Tree() const { return tree_; }

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnTreeDoubleClick(const QModelIndex& index) override;
    void OnTreeEnter() override;
    void OnListClick() override;
    void OnListDoubleClick() override;
    void OnColumnClick(int column) override;
    void OnEnter() override;
    void OnSplitterMoved(int position) override;
    void OnPopupItem(int id) override;

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    void OnTreeSelect(const QModelIndex& index);
    void ApplyFonts();
    void ApplyLayout();
    void SortEntries();

    WDaten* data_ = nullptr;
    WSettings* settings_ = nullptr;
    WindowWorker worker_;
    KeywordIndex index_;
    QStandardItemModel tree_;
    QPersistentModelIndex lastSelectedItem_;
};
