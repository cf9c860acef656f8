/*
 * Builds the entry window's menu bar, six popup menus and toolbar from the constant row tables
 * below, each set through a CommandTable whose command signal is routed to OnMenuCommand,
 * OnToolButton or OnPopupCommand. SetupWindow runs the steps in a fixed order: the form from
 * setupUi, the window template, menus before toolbar because the toolbar's actions go into the
 * menu's table, then the shift of the controls below both. The event filter watches the five text
 * boxes, their viewports, the links list and the window itself. It turns their key, mouse, focus
 * and drop events into the On... handlers the derived form implements.
 */
#include "editor/FormNeueingabe_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WindowTemplate.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

namespace {

using K = MenuRowKind;
using B = FormNeueingabe_Base;

// Rows in display order. Each Menu row, with id 0, is followed by its Item rows, and '&' marks the
// letter Qt underlines as the mnemonic.
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Bearbeiten"},
    {K::Item, B::kCut, u"&Ausschneiden"},
    {K::Item, B::kCopy, u"&Kopieren"},
    {K::Item, B::kPaste, u"&Einfügen"},
    {K::Item, B::kFindReplace, u"&Suchen/ersetzen"},
    {K::Item, B::kHarvestLinks, u"&Hyperlinks zu Verknüpfungen hinzufügen"},
    {K::Item, B::kAddKeyword, u"&Zu den Stichworten hinzufügen"},
    {K::Item, B::kRemoveKeyword, u"Aus den Stichworten e&ntfernen"},
    {K::Item, B::kTitleFromSelection, u"Als Eintrags&überschrift setzen"},
    {K::Menu, 0, u"&Format"},
    {K::Item, B::kBold, u"&Fett"},
    {K::Item, B::kItalic, u"&Kursiv"},
    {K::Item, B::kUnderline, u"&Unterstrichen"},
    {K::Item, B::kStrikeOut, u"&Durchgestrichen"},
    {K::Item, B::kList, u"&Liste"},
    {K::Item, B::kCentre, u"Absatz &zentrieren"},
    {K::Item, B::kFont, u"Schriftar&t"},
    {K::Item, B::kColour, u"&Schriftfarbe"},
    {K::Item, B::kRepeatFormat, u"Letzten Formatbefehl &wiederholen"},
    {K::Item, B::kSymbol, u"Sonderzeichen &einfügen"},
    {K::Menu, 0, u"&Verknüpfungen"},
    {K::Item, B::kNewLink, u"&Neu"},
    {K::Item, B::kEditLink, u"&Editieren"},
    {K::Item, B::kDeleteLink, u"&Löschen"},
    {K::Menu, 0, u"&Auto-Optionen"},
    {K::Item, B::kDate, u"&Datum einfügen"},
    {K::Item, B::kTime, u"&Uhrzeit einfügen"},
    {K::Item, B::kAutocorrect, u"&Autokorrektur aktivieren"},
    {K::Item, B::kSteno, u"&Steno aktivieren"},
    {K::Item, B::kEditAutocorrect, u"Autokorrekturliste &editieren"},
};

// The popup tables reuse ids such as kPopupCut. Each popup has its own CommandTable and reports
// through OnPopupCommand together with its Popup value, so an id need only be unique within one
// table.
constexpr MenuRow kMainPopupRows[] = {
    {K::Item, B::kPopupCut, u"&Ausschneiden"},
    {K::Item, B::kPopupCopy, u"&Kopieren"},
    {K::Item, B::kPopupPaste, u"&Einfügen"},
    {K::Item, B::kMainFindReplace, u"&Suchen/ersetzen"},
    {K::Item, B::kMainSearch, u"S&tichwort suchen"},
    {K::Item, B::kMainAddKeyword, u"&Zu den Stichworten hinzufügen"},
    {K::Item, B::kMainRemoveKeyword, u"Aus den Stichworten e&ntfernen"},
    {K::Item, B::kMainTitle, u"Als Eintrags&überschrift setzen"},
    {K::Item, B::kMainAutocorrect, u"Zur A&utokorrektur hinzufügen"},
    {K::Item, B::kMainHarvestLinks, u"&Hyperlinks zu Verknüpfungen hinzufügen"},
    {K::Item, B::kMainTranslation, u"Ü&bersetzung"},
    {K::Item, B::kMainSynonyms, u"S&ynonyme anzeigen"},
};

constexpr MenuRow kKeywordPopupRows[] = {
    {K::Item, B::kPopupCut, u"&Ausschneiden"},
    {K::Item, B::kPopupCopy, u"&Kopieren"},
    {K::Item, B::kPopupPaste, u"&Einfügen"},
    {K::Item, B::kKeywordSearch, u"&Nach Stichwort(en) suchen"},
    {K::Item, B::kKeywordAutocorrect, u"Zu A&utokorrektur hinzufügen"},
    {K::Item, B::kKeywordFromPrevious, u"Stichworte vom &vorigen Eintrag übernehmen"},
    {K::Item, B::kKeywordTranslation, u"&Übersetzen"},
};

constexpr MenuRow kAuthorPopupRows[] = {
    {K::Item, B::kPopupCut, u"&Ausschneiden"},
    {K::Item, B::kPopupCopy, u"&Kopieren"},
    {K::Item, B::kPopupPaste, u"&Einfügen"},
    {K::Item, B::kAuthorAutocorrect, u"Zu A&utokorrektur hinzufügen"},
};

constexpr MenuRow kRemarkPopupRows[] = {
    {K::Item, B::kPopupCut, u"&Ausschneiden"},        {K::Item, B::kPopupCopy, u"&Kopieren"},
    {K::Item, B::kPopupPaste, u"&Einfügen"},          {K::Item, B::kRemarkAutocorrect, u"Zu A&utokorrektur hinzufügen"},
    {K::Item, B::kRemarkTranslation, u"&Übersetzen"},
};

constexpr MenuRow kLinksPopupRows[] = {
    {K::Item, B::kLinksNew, u"&Neu"},
    {K::Item, B::kLinksEdit, u"&Editieren"},
    {K::Item, B::kLinksDelete, u"&Löschen"},
};

constexpr MenuRow kTitlePopupRows[] = {
    {K::Item, B::kPopupCut, u"&Ausschneiden"},
    {K::Item, B::kPopupCopy, u"&Kopieren"},
    {K::Item, B::kPopupPaste, u"&Einfügen"},
    {K::Item, B::kTitleAddKeyword, u"&Zu den Stichworten hinzufügen"},
    {K::Item, B::kTitleRemoveKeyword, u"Aus den Stichworten e&ntfernen"},
};

// Each row gives a command id, a text and an icon path, where ':/' names a Qt resource.
constexpr ToolButtonRow kToolbarRows[] = {
    {B::kToolCut, u"Ausschneiden", ":/icons/toolbar/cut.png"},
    {B::kToolCopy, u"Kopieren", ":/icons/toolbar/copy.png"},
    {B::kToolPaste, u"Einfügen", ":/icons/toolbar/paste.png"},
    {B::kToolBold, u"Fett", ":/icons/toolbar/format-bold.png"},
    {B::kToolItalic, u"Kursiv", ":/icons/toolbar/format-italic.png"},
    {B::kToolUnderline, u"Unterstrichen", ":/icons/toolbar/format-underline.png"},
    {B::kToolList, u"Liste", ":/icons/toolbar/format-list.png"},
    {B::kToolCentre, u"Zentrieren", ":/icons/toolbar/format-centre.png"},
    {B::kToolColour, u"Schriftfarbe", ":/icons/toolbar/format-colour.png"},
    {B::kToolFont, u"Schriftart", ":/icons/toolbar/format-font.png"},
};

// Tool actions sit in the menu's table at 100 plus their position. The command handler treats
// every id below 1000 as a tool and subtracts 100, so position 3 arrives as id 103 and goes to
// OnToolButton(3). Menu ids must therefore be 1000 or more.
constexpr int kFirstToolId = 100;

// The empty span is reached only for a value outside the six listed cases.
std::span<const MenuRow> popupRows(B::Popup popup)
{
    switch (popup) {
    case B::Popup::Main: return kMainPopupRows;
    case B::Popup::Keyword: return kKeywordPopupRows;
    case B::Popup::Author: return kAuthorPopupRows;
    case B::Popup::Remark: return kRemarkPopupRows;
    case B::Popup::Links: return kLinksPopupRows;
    case B::Popup::Title: return kTitlePopupRows;
    }
    return {};
}

// Keeps only URLs naming local files. Missing mime data, no URLs or only remote ones give an empty
// list, and then the event filter lets the drag pass on.
QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

}  // namespace

// The window's controls and menus are not built here but in SetupWindow. Until then the accessors
// below return null.
FormNeueingabe_Base::FormNeueingabe_Base(QWidget* owner) : WModalDialog(owner) {}

QAction* FormNeueingabe_Base::MenuAction(int id) const
{
    return menuCommands_ ? menuCommands_->item(id) : nullptr;
}

// position is counted from the first tool, so ToolAction(0) looks up id 100.
QAction* FormNeueingabe_Base::ToolAction(int position) const
{
    return menuCommands_ ? menuCommands_->item(kFirstToolId + position) : nullptr;
}

QMenu* FormNeueingabe_Base::PopupMenu(Popup popup) const
{
    return popups_.value(popup);
}

QAction* FormNeueingabe_Base::PopupAction(Popup popup, int id) const
{
    const CommandTable* table = popupCommands_.value(popup);
    return table ? table->item(id) : nullptr;
}

// Callers must run this once, before the window is shown, since every accessor and handler depends
// on what it builds.
void FormNeueingabe_Base::SetupWindow()
{
    setupUi(this);
    setObjectName(QStringLiteral("FormNeueingabe"));
    // The template's steps one by one, as the menu bar and toolbar come between them.
    setFont(WindowTemplate::templateFont(this));
    setWindowIcon(WindowTemplate::programIcon());
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    WindowTemplate::convertDialogUnits(this);
    // buildToolbar puts its actions into the table buildMenus creates, and makeRoomForMenuBar
    // measures and places both bars, so these three keep this order.
    buildMenus();
    buildToolbar();
    makeRoomForMenuBar();
    // The window is centred only after it has grown by the menu bar's height.
    WindowTemplate::centreOver(this, Owner());
    ResizeShares::attach(this);
    // Tab moves on from the boxes of plain text, one field each, as from every field of a
    // dialog; only the entry's text, which holds formatted text, keeps its tabs.
    for (ExtendedRTB* box : {rtb_titel, rtb_autor, rtb_stichwort, rtb_vermerk})
        box->setTabChangesFocus(true);
    connectEvents();
    ApplyTabOrder();
}

void FormNeueingabe_Base::buildMenus()
{
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("ID_FormNeueingabe_menu"));
    // A menu bar kept inside the window, not handed to the platform, has a height that
    // makeRoomForMenuBar can measure and make room for.
    menu_->setNativeMenuBar(false);
    menuCommands_ = new CommandTable(this);
    menuCommands_->buildMenuBar(menu_, kMenuRows);
    connect(menuCommands_, &CommandTable::command, this, [this](int id) {
        if (id < 1000)
            OnToolButton(id - kFirstToolId);
        else
            OnMenuCommand(id);
    });
    // findChildren searches recursively, so every menu under the bar, submenus included, calls
    // OnMenuInit before it opens.
    for (QMenu* menu : menu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { OnMenuInit(); });

    for (Popup popup : {Popup::Main, Popup::Keyword, Popup::Author, Popup::Remark, Popup::Links, Popup::Title}) {
        auto* menu = new QMenu(this);
        auto* table = new CommandTable(this);
        table->buildMenu(menu, popupRows(popup));
        connect(table, &CommandTable::command, this, [this, popup](int id) { OnPopupCommand(popup, id); });
        connect(menu, &QMenu::aboutToShow, this, [this, popup] { OnPopupInit(popup); });
        popupCommands_.insert(popup, table);
        popups_.insert(popup, menu);
    }
    CommandTable::attachContextMenu(rtb_main, popups_.value(Popup::Main));
    // The main popup also opens over the window itself, outside any box.
    CommandTable::attachContextMenu(this, popups_.value(Popup::Main));
    CommandTable::attachContextMenu(rtb_stichwort, popups_.value(Popup::Keyword));
    CommandTable::attachContextMenu(rtb_autor, popups_.value(Popup::Author));
    CommandTable::attachContextMenu(rtb_vermerk, popups_.value(Popup::Remark));
    CommandTable::attachContextMenu(lb_links, popups_.value(Popup::Links));
    CommandTable::attachContextMenu(rtb_titel, popups_.value(Popup::Title));
}

void FormNeueingabe_Base::buildToolbar()
{
    toolb_ne = new QToolBar(this);
    toolb_ne->setObjectName(QStringLiteral("toolb_ne"));
    toolb_ne->setIconSize(QSize(16, 16));
    toolb_ne->setToolButtonStyle(Qt::ToolButtonIconOnly);
    menuCommands_->buildToolBar(toolb_ne, kToolbarRows, kToolbarPositions, kFirstToolId);
}

// Only direct children with a nonzero control id move down by the menu bar's height. The window
// grows by the same amount, so the controls keep their distance to the bottom edge.
void FormNeueingabe_Base::makeRoomForMenuBar()
{
    const int menuHeight = menu_->sizeHint().height();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (WindowTemplate::controlId(control) != 0)
            control->move(control->x(), control->y() + menuHeight);
    resize(width(), height() + menuHeight);
    menu_->setGeometry(0, 0, width(), menuHeight);
    menu_->setProperty(ResizeShares::property, QStringLiteral("0,0,100,0"));
    // Along the top edge of the client area, as wide as the window.
    toolb_ne->setGeometry(0, menuHeight, width(), toolb_ne->sizeHint().height());
    toolb_ne->setProperty(ResizeShares::property, QStringLiteral("0,0,100,0"));
}

// In a QTextEdit, mouse and drag events reach the viewport while key and focus events reach the
// box itself, so both are filtered. boxOf maps either one back to its box.
void FormNeueingabe_Base::connectEvents()
{
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(cb_autor, &QPushButton::clicked, this, [this] { OnQuickAuthor(); });
    connect(rtb_stichwort, &QTextEdit::textChanged, this, [this] { OnKeywordsChanged(); });
    connect(lb_links, &QListWidget::itemDoubleClicked, this, [this] { OnLinksDoubleClick(); });
    for (ExtendedRTB* box : {rtb_titel, rtb_main, rtb_autor, rtb_stichwort, rtb_vermerk}) {
        box->installEventFilter(this);
        box->viewport()->installEventFilter(this);
        box->viewport()->setAcceptDrops(true);
    }
    lb_links->viewport()->installEventFilter(this);
    lb_links->setAcceptDrops(true);
    lb_links->viewport()->setAcceptDrops(true);
    setAcceptDrops(true);
    installEventFilter(this);
}

// Matches the box itself or any object whose parent is the box, such as its viewport. Anything
// else gives null.
ExtendedRTB* FormNeueingabe_Base::boxOf(QObject* watched) const
{
    // Only pointers are compared: the filter also sees the events of controls being deleted.
    for (ExtendedRTB* box : {rtb_titel, rtb_main, rtb_autor, rtb_stichwort, rtb_vermerk})
        if (watched == box || watched->parent() == box)
            return box;
    return nullptr;
}

bool FormNeueingabe_Base::eventFilter(QObject* watched, QEvent* event)
{
    // While the window is built or taken down its controls are not the user's.
    if (!isVisible())
        return WModalDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Drags carrying local files are accepted on every filtered object and consumed, so a text box
    // never inserts them as text. A drop on the list's viewport adds attachments, and a drop
    // anywhere else goes to OnDropFiles.
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        auto* drag = static_cast<QDropEvent*>(event);
        const QStringList paths = localFiles(drag->mimeData());
        if (paths.isEmpty())
            return WModalDialog::eventFilter(watched, event);
        drag->acceptProposedAction();
        if (type == QEvent::Drop) {
            if (watched->parent() == lb_links)
                OnLinksDropped(paths);
            else
                OnDropFiles(paths);
        }
        return true;
    }
    ExtendedRTB* box = boxOf(watched);
    if (!box)
        return WModalDialog::eventFilter(watched, event);
    switch (type) {
    // Ignoring the override for a combination in hotKeys_ lets the window's shortcut fire, and
    // returning true keeps the box from claiming the key for itself.
    case QEvent::ShortcutOverride: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (watched == box && hotKeys_.contains(keyEvent->keyCombination())) {
            keyEvent->ignore();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        // The title box is one line: Enter does not break it.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if (box == rtb_titel && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
        // Key down and key up are passed on only when they arrive at the box itself, not at its
        // viewport.
        if (watched == box)
            OnBoxKeyDown(box, *keyEvent);
        break;
    }
    case QEvent::KeyRelease: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are skipped, so OnBoxKeyUp runs once for each physical release.
        if (!keyEvent->isAutoRepeat() && watched == box)
            OnBoxKeyUp(box, *keyEvent);
        break;
    }
    case QEvent::MouseButtonRelease:
        // Arrives from the viewport as well, and only the left button counts.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            OnBoxMouseUp(box);
        break;
    case QEvent::FocusIn:
        if (watched == box)
            OnBoxFocus(box, true);
        break;
    case QEvent::FocusOut:
        if (watched == box)
            OnBoxFocus(box, false);
        break;
    default: break;
    }
    return WModalDialog::eventFilter(watched, event);
}

void FormNeueingabe_Base::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape cancels. With any modifier held it goes on to the dialog's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnCancel();
        return;
    }
    // Strg+Tab and Strg+Umschalt+Tab leave the text boxes (ExtendedRTB); they walk on from the
    // buttons, the list and the check box as well, which leave the keys to the window.
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // Shift+Tab usually arrives as Key_Backtab, and both it and a held Shift walk backwards.
        const bool backwards = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        (void)focusNextPrevChild(!backwards);  // false only where no control takes the focus
        return;
    }
    WModalDialog::keyPressEvent(event);
}

// Each setTabOrder call places the second widget after the first, so the ten widgets take nine
// calls. A widget left out of the array keeps its default place.
void FormNeueingabe_Base::ApplyTabOrder()
{
    QWidget* order[] = {rtb_titel,   rtb_main, rtb_autor,  cb_autor,  rtb_stichwort,
                        rtb_vermerk, lb_links, checkbox_1, cb_cancel, cb_ok};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}
