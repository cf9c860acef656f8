/*
 * Builds the result window around its generated controls. SetupWindow lays out the form, adds a
 * menu bar above and a status bar below, and grows the window so the template's client area keeps
 * its size. The menu bar, its keys and the four context menus are built from constant row tables.
 * Each item is bound to OnMenuCommand or OnPopupCommand with its id, and each menu calls
 * OnInitMenu or OnInitPopup before it shows. PlaceClient stacks the three parts on every resize
 * before OnResize runs, and the event filter turns list keys, tab right-clicks and label clicks
 * into calls to the handlers the derived class supplies.
 */
#include "search/FormShow_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WindowTemplate.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>

namespace {

using K = MenuRowKind;
using B = FormShow_Base;

// Only Item rows get bound to a command below; the other kinds carry id 0, and Separator and
// EndSubmenu rows carry no text.
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Datei"},
    {K::Item, B::kPrint, u"Suchergebnisse &drucken"},
    {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"Suchergebnisse &exportieren"},
    {K::Item, B::kExport, u"&Exportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kExportText, u"Als &Textdatei exportieren"},
    {K::EndSubmenu, 0, nullptr},
    {K::Separator, 0, nullptr},
    {K::Item, B::kSave, u"Suchergebnisse &speichern"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kRemember, u"Suchergebnisse &merken"},
    {K::Menu, 0, u"&Bearbeiten"},
    {K::Item, B::kCopyText, u"Inhalt von Anmerkung/&Text kopieren"},
    {K::Item, B::kCopyAuthor, u"Inhalt von &Autor/Quelle kopieren"},
    {K::Item, B::kCopyRemark, u"Inhalt von sonstigen &Vermerken kopieren"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kBookmarkSelected, u"Lesezeichen für &gewählten Eintrag setzen"},
    {K::Item, B::kBookmarkAll, u"Lesezeichen für alle Einträge &setzen"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kEdit, u"Eintrag e&ditieren"},
    {K::Item, B::kRemoveRow, u"Markierten &Eintrag aus Liste entfernen"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kDuplicateTab, u"Suchergebnisse d&uplizieren"},
    {K::Item, B::kFullView, u"Anmerkung in neuem &Fenster anzeigen"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kLiteratureList, u"&Literaturliste erstellen"},
    {K::Menu, 0, u"&Fenster"},
    {K::Item, B::kNextTab, u"&Nächste Suchergebnisse anzeigen"},
    {K::Item, B::kPreviousTab, u"&Vorige Suchergebnisse anzeigen"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kCloseTab, u"&Aktuelle Suchergebnisse schließen"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kMinimise, u"&Suchfenster minimieren"},
    {K::Menu, 0, u"&Ansicht"},
    {K::Item, B::kRestoreLayout, u"Ursprüngliche Textfeld&größen wiederherstellen"},
};

// The ids here share their values with kCopyPopupRows, so OnPopupCommand tells the menus apart by
// the Popup value it also receives.
constexpr MenuRow kMainPopupRows[] = {
    {K::Item, B::kPopupCopy, u"&Kopieren"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kPopupEdit, u"&Editieren"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kPopupBookmark, u"&Lesezeichen setzen"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kPopupFullView, u"In neuem &Fenster anzeigen"},
};
// The author and remark boxes share this one-row table, but BuildPopup still gives each of them
// its own menu and CommandTable.
constexpr MenuRow kCopyPopupRows[] = {{K::Item, B::kPopupCopy, u"&Kopieren"}};
// These ids repeat the values 10000 and 10002 of the other popups; each popup has its own
// CommandTable, so a lookup by popup and id stays unambiguous.
constexpr MenuRow kListPopupRows[] = {
    {K::Item, B::kListBookmarkSelected, u"Lesezeichen für &aktuellen Eintrag setzen"},
    {K::Separator, 0, nullptr},
    {K::Item, B::kListBookmarkAll, u"Lesezeichen für a&lle Einträge setzen"},
};

// The window's keys: modifier bits (1 Shift, 2 Ctrl, 4 Alt) and virtual-key codes.
struct Key {
    int id;
    int modifiers;
    int virtualKey;
};
// Modifier 3 is Shift plus Ctrl by the bits above. So kExport is Ctrl+Shift+X, and kBookmarkAll is
// Ctrl+Shift+B beside Ctrl+B for the selected entry; 0 means no modifier.
constexpr Key kKeys[] = {
    {B::kPrint, 2, 'P'},    {B::kExport, 3, 'X'},           {B::kExportText, 3, 'T'},
    {B::kSave, 2, 'S'},     {B::kBookmarkSelected, 2, 'B'}, {B::kBookmarkAll, 3, 'B'},
    {B::kEdit, 2, 'E'},     {B::kRemoveRow, 0, 46},         {B::kLiteratureList, 2, 'L'},
    {B::kNextTab, 2, 9},    {B::kPreviousTab, 3, 9},        {B::kCloseTab, 2, 'W'},
    {B::kMinimise, 2, 'H'},
};

}  // namespace

FormShow_Base::FormShow_Base(QWidget* owner) : WModelessDialog(owner) {}

std::span<const MenuRow> FormShow_Base::MenuRows()
{
    return kMenuRows;
}

QAction* FormShow_Base::MenuAction(int id) const
{
    // This is null until BuildMenus has run, so a caller asking before SetupWindow gets nullptr.
    return menuCommands_ ? menuCommands_->item(id) : nullptr;
}

QAction* FormShow_Base::PopupAction(Popup popup, int id) const
{
    // The Popup's underlying value indexes the four-slot arrays; a slot stays null until
    // BuildPopup fills it.
    const CommandTable* table = popupCommands_[int(popup)];
    return table ? table->item(id) : nullptr;
}

QMenu* FormShow_Base::PopupMenu(Popup popup) const
{
    return popupMenus_[int(popup)];
}

void FormShow_Base::SetupWindow()
{
    // The form is built and its sizes turned into pixels before either bar exists, so the size
    // read below is the client area alone.
    setupUi(this);
    setFont(WindowTemplate::templateFont(this));
    setWindowIcon(WindowTemplate::programIcon());
    WindowTemplate::convertDialogUnits(this);
    WindowTemplate::fitCaptions(this);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    // BuildMenus needs the controls from setupUi, since its popups attach to rtb_main, rtb_autor,
    // rtb_vermerk and lv_eintrag.
    BuildMenus();
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    statusText_ = new QLabel(statusBar_);
    statusBar_->addWidget(statusText_, 1);

    // The template gives the client area; the menu bar comes on top, the status bar below.
    // The form's template size, now in pixels, is the client area's.
    const QSize clientSize = size();
    // For example, a 600x400 template with a 22-pixel menu bar and a 20-pixel status bar becomes a
    // 600x442 window.
    resize(clientSize.width(), clientSize.height() + menu_->sizeHint().height() + statusBar_->sizeHint().height());
    // The window grows from its template's size; below it the controls would overlap.
    setMinimumSize(size());
    // Now that both bars exist, PlaceClient lays out the parts for the new size; before this point
    // it returns without doing anything.
    PlaceClient();
    ResizeShares::attach(client);
    WindowTemplate::centreOver(this, Owner());

    rtb_main->setContextMenuPolicy(Qt::CustomContextMenu);
    vsplit_1->SetLimits(50, 150, 0, 0);
    hsplit_1->SetLimits(0, 0, 200, 175);
    tabctrl->setDrawBase(false);
    tabctrl->setExpanding(false);

    // Each signal is forwarded to a pure virtual handler, so the derived window decides what
    // happens. The OK button opens the entry just as a double-click does.
    connect(lv_eintrag, &QAbstractItemView::clicked, this, [this] { OnListSelect(); });
    connect(lv_eintrag, &QAbstractItemView::doubleClicked, this, [this] { OnListOpen(); });
    connect(lv_eintrag, &WListViewEx::ColumnClick, this, [this](int column) { OnColumnClick(column); });
    connect(tabctrl, &QTabBar::currentChanged, this, [this](int index) { OnTabSelect(index); });
    connect(checkbox_1, &QCheckBox::clicked, this, [this] { OnHighlightClick(); });
    connect(cb_filter, &QPushButton::clicked, this, [this] { OnKeywordFilter(); });
    connect(cb_afilter, &QPushButton::clicked, this, [this] { OnAuthorFilter(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnListOpen(); });
    connect(vsplit_1, &WSplitBar::PositionChanged, this, [this](int position) { OnVerticalSplit(position); });
    connect(hsplit_1, &WSplitBar::PositionChanged, this, [this](int position) { OnHorizontalSplit(position); });
    // The filters let eventFilter below see these widgets' keys and mouse releases before the
    // widgets themselves do.
    lv_eintrag->installEventFilter(this);
    tabctrl->installEventFilter(this);
    label_link->installEventFilter(this);
    for (QWidget* box : {static_cast<QWidget*>(rtb_main), static_cast<QWidget*>(rtb_autor),
                         static_cast<QWidget*>(rtb_vermerk), static_cast<QWidget*>(rtb_stichwort)})
        box->installEventFilter(this);
}

void FormShow_Base::BuildMenus()
{
    menu_ = new QMenuBar(this);
    // A non-native bar stays inside the window, where PlaceClient positions it by hand.
    menu_->setNativeMenuBar(false);
    menuCommands_ = new CommandTable(this);
    menuCommands_->buildMenuBar(menu_, kMenuRows);
    // Every Item row's id is bound to OnMenuCommand, so one handler dispatches the whole menu bar
    // by id.
    for (const MenuRow& row : kMenuRows) {
        if (row.kind == MenuRowKind::Item)
            (void)menuCommands_->bind(row.id, [this, id = row.id] { OnMenuCommand(id); });  // every id is in the table
    }
    for (const Key& key : kKeys)
        (void)menuCommands_->addAccelerator(key.id, key.modifiers, key.virtualKey);  // every id is in the table
    // findChildren searches recursively, so every QMenu it finds below the bar calls OnInitMenu
    // before it shows, letting items be enabled or disabled first.
    for (QMenu* menu : menu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { OnInitMenu(); });

    // The Popup value given here indexes popupCommands_ and popupMenus_, and it is also the value
    // that OnPopupCommand and OnInitPopup receive.
    BuildPopup(Popup::Main, rtb_main, kMainPopupRows);
    BuildPopup(Popup::Author, rtb_autor, kCopyPopupRows);
    BuildPopup(Popup::Remark, rtb_vermerk, kCopyPopupRows);
    BuildPopup(Popup::List, lv_eintrag, kListPopupRows);
}

void FormShow_Base::BuildPopup(Popup popup, QWidget* control, std::span<const MenuRow> rows)
{
    // Both objects are parented to the window, which owns them; the arrays only hold pointers to
    // them.
    auto* menu = new QMenu(this);
    auto* table = new CommandTable(this);
    table->buildMenu(menu, rows);
    for (const MenuRow& row : rows) {
        if (row.kind == MenuRowKind::Item)
            (void)table->bind(row.id, [this, popup, id = row.id] { OnPopupCommand(popup, id); });  // in the table
    }
    // OnInitPopup runs before each showing of this menu, with the popup the menu belongs to.
    connect(menu, &QMenu::aboutToShow, this, [this, popup] { OnInitPopup(popup); });
    CommandTable::attachContextMenu(control, menu);
    popupCommands_[int(popup)] = table;
    popupMenus_[int(popup)] = menu;
}

void FormShow_Base::PlaceClient()
{
    if (!menu_ || !statusBar_)
        return;
    const int menuHeight = menu_->sizeHint().height();
    const int statusHeight = statusBar_->sizeHint().height();
    menu_->setGeometry(0, 0, width(), menuHeight);
    // qMax keeps the client height from going negative. For example, a window 30 pixels high with
    // bars of 22 and 20 gives a client height of 0, not -12.
    client->setGeometry(0, menuHeight, width(), qMax(0, height() - menuHeight - statusHeight));
    statusBar_->setGeometry(0, height() - statusHeight, width(), statusHeight);
}

void FormShow_Base::SetStatusText(const QString& text)
{
    // Call this only after SetupWindow, because statusText_ is dereferenced here without the null
    // check that GetStatusText has.
    statusText_->setText(text);
}

QString FormShow_Base::GetStatusText() const
{
    return statusText_ ? statusText_->text() : QString();
}

void FormShow_Base::resizeEvent(QResizeEvent* event)
{
    WModelessDialog::resizeEvent(event);
    // The parts are placed before OnResize, so the handler sees the client area at its new size.
    PlaceClient();
    OnResize();
}

bool FormShow_Base::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride) {
        // Del removes the list row wherever the focus is; the text boxes must not take it.
        const auto* key = static_cast<QKeyEvent*>(event);
        // This check runs for every watched widget, including the list, the tabs and the label.
        // Only Delete with no modifier is held back; Shift+Delete still reaches the widget.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            return true;
    }
    // The update runs on key release rather than press, so the list's own key handling has already
    // moved the selection.
    if (watched == lv_eintrag && type == QEvent::KeyRelease)
        OnListSelect();
    if (watched == lv_eintrag && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed here, so the list never sees them, and they open the entry
        // as a double-click does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnListOpen();
            return true;
        }
    }
    // Only the release of the right button is handled; the press still reaches the tab bar.
    if (watched == tabctrl && type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            OnTabRightClick(mouse->position().toPoint());
    }
    if (watched == label_link && type == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        OnAttachmentLabelClick();
    // Every event not consumed above, including those that called a handler, is still passed on to
    // the base filter.
    return WModelessDialog::eventFilter(watched, event);
}
