#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "ui_FormTreeview.h"

class CommandTable;
class QMenu;

// Generated base of the keyword tree: the controls of "ID_FormTreeview", the tree's context menu
// "ID_FormTreeview_popup_dh_tv" and the connections of the window's events to the handlers.
class FormTreeview_Base : public WModelessDialog, protected Ui::ID_FormTreeview
{
    Q_OBJECT
public:
    // The items of the tree's context menu.
    enum PopupItem {
        kCollapseAll = 10000,
        kExpandAll = 10001,
    };

    explicit FormTreeview_Base(QWidget* owner = nullptr);

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnTreeDoubleClick(const QModelIndex& index) = 0;
    virtual void OnTreeEnter() = 0;
    virtual void OnListClick() = 0;
    virtual void OnListDoubleClick() = 0;
    virtual void OnColumnClick(int column) = 0;
    virtual void OnEnter() = 0;
    virtual void OnSplitterMoved(int position) = 0;
    virtual void OnPopupItem(int id) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QMenu* popup_ = nullptr;
    CommandTable* popupCommands_ = nullptr;
};
