#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormShow.h"

#include <span>

class CommandTable;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
struct MenuRow;

// Generated base of the result window: the controls of "ID_FormShow" in its client area, the menu
// bar "ID_FormShow_menu" above it with the window's thirteen keys, the context menus of the text
// boxes and the list, the status bar below, and the connections of the events to the handlers.
class FormShow_Base : public WModelessDialog, protected Ui::ID_FormShow
{
    Q_OBJECT
public:
    // Command ids of the menu bar.
    enum MenuItem {
        kPrint = 1001,
        kExport = 1004,
        kExportText = 1006,
        kSave = 1008,
        kRemember = 1010,
        kCopyText = 1012,
        kCopyAuthor = 1013,
        kCopyRemark = 1014,
        kBookmarkSelected = 1016,
        kBookmarkAll = 1017,
        kEdit = 1019,
        kRemoveRow = 1020,
        kDuplicateTab = 1022,
        kFullView = 1023,
        kLiteratureList = 1025,
        kNextTab = 1027,
        kPreviousTab = 1028,
        kCloseTab = 1030,
        kMinimise = 1032,
        kRestoreLayout = 1034,
    };
    // Command ids of the context menus.
    enum PopupItem {
        kPopupCopy = 10000,
        kPopupEdit = 10002,
        kPopupBookmark = 10004,
        kPopupFullView = 10006,
        kListBookmarkSelected = 10000,
        kListBookmarkAll = 10002,
    };
    enum class Popup {
        Main,
        Author,
        Remark,
        List
    };

    explicit FormShow_Base(QWidget* owner = nullptr);

    QMenuBar* MenuBar() const { return menu_; }
    QAction* MenuAction(int id) const;
    QAction* PopupAction(Popup popup, int id) const;
    QMenu* PopupMenu(Popup popup) const;
    QStatusBar* StatusBar() const { return statusBar_; }

    static std::span<const MenuRow> MenuRows();

protected:
    void SetupWindow() override;
    void SetStatusText(const QString& text);
    QString GetStatusText() const;

    // Handlers
    virtual void OnMenuCommand(int id) = 0;
    virtual void OnPopupCommand(Popup popup, int id) = 0;
    virtual void OnInitMenu() = 0;
    virtual void OnInitPopup(Popup popup) = 0;
    virtual void OnListSelect() = 0;
    virtual void OnListOpen() = 0;
    virtual void OnColumnClick(int column) = 0;
    virtual void OnTabSelect(int index) = 0;
    virtual void OnTabRightClick(const QPoint& position) = 0;
    virtual void OnHighlightClick() = 0;
    virtual void OnKeywordFilter() = 0;
    virtual void OnAuthorFilter() = 0;
    virtual void OnAttachmentLabelClick() = 0;
    virtual void OnVerticalSplit(int position) = 0;
    virtual void OnHorizontalSplit(int position) = 0;
    virtual void OnResize() = 0;

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QMenuBar* menu_ = nullptr;
    CommandTable* menuCommands_ = nullptr;
    CommandTable* popupCommands_[4] = {};
    QMenu* popupMenus_[4] = {};
    QStatusBar* statusBar_ = nullptr;
    QLabel* statusText_ = nullptr;
    WWindowSettings windowSettings_;

private:
    void BuildMenus();
    void BuildPopup(Popup popup, QWidget* control, std::span<const MenuRow> rows);
    void PlaceClient();
};
