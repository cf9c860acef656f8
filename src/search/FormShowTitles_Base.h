#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormShowTitles.h"

class CommandTable;
class QMenu;

// Generated base of the title list: the controls of "ID_FormShowTitles", the list's context menu
// "ID_FormShowTitles_popup_1", the placement object and the connections to the handlers.
class FormShowTitles_Base : public WModelessDialog, protected Ui::ID_FormShowTitles
{
    Q_OBJECT
public:
    enum PopupItem {
        kSortByTitle = 10000,
        kSortByNumber = 10002,
    };

    explicit FormShowTitles_Base(QWidget* owner = nullptr);

    QMenu* PopupMenu() const { return popup_; }
    QAction* PopupAction(int id) const;

protected:
    void SetupWindow() override;
    bool event(QEvent* event) override;

    // Handlers
    virtual void OnShowEntry() = 0;
    virtual void OnFilter() = 0;
    virtual void OnChange() = 0;
    virtual void OnSearchTextChanged() = 0;
    virtual void OnNewTitleChanged() = 0;
    virtual void OnSelect() = 0;
    virtual void OnColumnClick(int column) = 0;
    virtual void OnMenuItem(int id) = 0;
    virtual void OnInitPopup() = 0;
    // The window became the active one.
    virtual void OnActivate() = 0;

    QMenu* popup_ = nullptr;
    CommandTable* popupCommands_ = nullptr;
    WWindowSettings windowSettings_;
};
