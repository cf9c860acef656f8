#pragma once

#include "platform/widgets/WModalDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormLink.h"

class CommandTable;
class QMenu;
class QToolBar;

// Generated base of the attachments dialog: the controls of "ID_FormLink", the toolbar
// "ID_FormLink_toolb_1_data" along the top edge, the list's context menu "ID_FormLink_popup",
// the placement object and the connections of the events to the handlers.
class FormLink_Base : public WModalDialog, protected Ui::ID_FormLink
{
    Q_OBJECT
public:
    // Toolbar buttons (100 + position) and context-menu items.
    enum Command {
        kNewButton = 100,
        kEditButton = 102,
        kDeleteButton = 104,
        kNewItem = 10000,
        kEditItem = 10002,
        kDeleteItem = 10003,
    };

    explicit FormLink_Base(QWidget* owner = nullptr);

    QAction* ToolButton(int id) const;
    QAction* PopupItem(int id) const;
    QMenu* Popup() const { return popup_; }

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnOpenLink() = 0;
    virtual void OnSelect() = 0;
    virtual void OnInitPopup() = 0;
    virtual void OnNewLink() = 0;
    virtual void OnEditLink() = 0;
    virtual void OnDeleteLink() = 0;
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
    virtual void OnFilesDropped(const QStringList& paths) = 0;

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    QToolBar* toolb_1 = nullptr;
    WWindowSettings windowSettings_;

private:
    void placeToolbar();

    CommandTable* toolCommands_ = nullptr;
    CommandTable* popupCommands_ = nullptr;
    QMenu* popup_ = nullptr;
};
