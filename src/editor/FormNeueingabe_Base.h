#pragma once

#include "platform/widgets/WModalDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormNeueingabe.h"

#include <QHash>
#include <QKeyCombination>
#include <QList>
#include <QStringList>

class CommandTable;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QToolBar;

// Generated base of the entry editor: the controls of "ID_FormNeueingabe", its menu bar
// "ID_FormNeueingabe_menu", the six context menus, the toolbar `toolb_ne` along the top of the
// client area, the placement object, and the connections of the window's and the controls'
// events to the handlers.
class FormNeueingabe_Base : public WModalDialog, protected Ui::ID_FormNeueingabe
{
    Q_OBJECT
public:
    // The menu bar's items.
    enum MenuItem {
        kCut = 1001,
        kCopy = 1002,
        kPaste = 1003,
        kFindReplace = 1005,
        kHarvestLinks = 1007,
        kAddKeyword = 1009,
        kRemoveKeyword = 1010,
        kTitleFromSelection = 1012,
        kBold = 1014,
        kItalic = 1015,
        kUnderline = 1016,
        kStrikeOut = 1017,
        kList = 1019,
        kCentre = 1020,
        kFont = 1022,
        kColour = 1023,
        kRepeatFormat = 1025,
        kSymbol = 1027,
        kNewLink = 1029,
        kEditLink = 1030,
        kDeleteLink = 1031,
        kDate = 1033,
        kTime = 1034,
        kAutocorrect = 1036,
        kSteno = 1037,
        kEditAutocorrect = 1039,
    };

    // The context menus, each with its own items.
    enum class Popup {
        Main,
        Keyword,
        Author,
        Remark,
        Links,
        Title
    };
    // Items every context menu but the attachments' has first.
    enum PopupClipboardItem {
        kPopupCut = 10000,
        kPopupCopy = 10001,
        kPopupPaste = 10002,
    };
    enum MainPopupItem {
        kMainFindReplace = 10004,
        kMainSearch = 10005,
        kMainAddKeyword = 10007,
        kMainRemoveKeyword = 10008,
        kMainTitle = 10010,
        kMainAutocorrect = 10012,
        kMainHarvestLinks = 10014,
        kMainTranslation = 10016,
        kMainSynonyms = 10017,
    };
    enum KeywordPopupItem {
        kKeywordSearch = 10004,
        kKeywordAutocorrect = 10005,
        kKeywordFromPrevious = 10007,
        kKeywordTranslation = 10009,
    };
    enum AuthorPopupItem {
        kAuthorAutocorrect = 10004
    };
    enum RemarkPopupItem {
        kRemarkAutocorrect = 10004,
        kRemarkTranslation = 10006,
    };
    enum LinksPopupItem {
        kLinksNew = 10000,
        kLinksEdit = 10002,
        kLinksDelete = 10004,
    };
    enum TitlePopupItem {
        kTitleAddKeyword = 10004,
        kTitleRemoveKeyword = 10005,
    };
    // Toolbar positions; a button's id is 100 plus its position.
    static constexpr int kToolbarPositions = 13;
    enum ToolButton {
        kToolCut = 0,
        kToolCopy = 1,
        kToolPaste = 2,
        kToolBold = 4,
        kToolItalic = 5,
        kToolUnderline = 6,
        kToolList = 8,
        kToolCentre = 9,
        kToolColour = 11,
        kToolFont = 12,
    };

    explicit FormNeueingabe_Base(QWidget* owner = nullptr);

    QMenuBar* MenuBar() const { return menu_; }
    QAction* MenuAction(int id) const;
    QAction* ToolAction(int position) const;
    QMenu* PopupMenu(Popup popup) const;
    QAction* PopupAction(Popup popup, int id) const;

protected:
    void SetupWindow() override;
    virtual void ApplyTabOrder();

    // Handlers
    virtual void OnMenuCommand(int id) = 0;
    virtual void OnToolButton(int position) = 0;
    virtual void OnPopupCommand(Popup popup, int id) = 0;
    virtual void OnMenuInit() = 0;
    virtual void OnPopupInit(Popup popup) = 0;
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;
    virtual void OnQuickAuthor() = 0;
    // A key pressed in one of the five text boxes, before the box takes it, and released there.
    virtual void OnBoxKeyDown(ExtendedRTB* box, const QKeyEvent& event) = 0;
    virtual void OnBoxKeyUp(ExtendedRTB* box, const QKeyEvent& event) = 0;
    // The left mouse button released in one of the five text boxes.
    virtual void OnBoxMouseUp(ExtendedRTB* box) = 0;
    virtual void OnBoxFocus(ExtendedRTB* box, bool gotFocus) = 0;
    virtual void OnKeywordsChanged() = 0;
    virtual void OnLinksDoubleClick() = 0;
    virtual void OnLinksDropped(const QStringList& paths) = 0;
    // Files dropped anywhere else on the window.
    virtual void OnDropFiles(const QStringList& paths) = 0;

    // Escape anywhere asks the cancel question; the close box asks OnCloseQuery.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    CommandTable* MenuCommands() const { return menuCommands_; }
    // The keys of the editor's commands: a text box does not keep them for itself (its own
    // copy, paste, redo), so they reach the commands.
    void SetEditorHotKeys(const QList<QKeyCombination>& keys) { hotKeys_ = keys; }

    QMenuBar* menu_ = nullptr;
    QToolBar* toolb_ne = nullptr;
    WWindowSettings windowSettings_;

private:
    void buildMenus();
    void buildToolbar();
    void connectEvents();
    // Everything below the menu bar moves down by its height; the window grows by as much.
    void makeRoomForMenuBar();
    ExtendedRTB* boxOf(QObject* watched) const;

    CommandTable* menuCommands_ = nullptr;
    QHash<Popup, CommandTable*> popupCommands_;
    QHash<Popup, QMenu*> popups_;
    QList<QKeyCombination> hotKeys_;
};
