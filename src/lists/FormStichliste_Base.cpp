/*
 * Sets up the keyword list's controls, builds its menu bar from a row table, and connects the
 * window's signals to the handlers. Every QMenu, the "S&ortieren" submenu included, calls
 * OnInitMenu before it shows. An event filter on both lists turns a released Delete key into
 * OnDeleteClick. MenuAction gives access to the built menu items by id.
 */
#include "lists/FormStichliste_Base.h"

#include "lists/ListWindowFrame.h"
#include "platform/widgets/CommandTable.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

using K = MenuRowKind;
// Rows between Submenu and EndSubmenu form the "S&ortieren" submenu; the sort ids are looked up
// again through MenuAction.
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Optionen"},
    {K::Item, FormStichliste_Base::kCopy, u"&Kopieren"},
    {K::Separator, 0, nullptr},
    {K::Item, FormStichliste_Base::kSave, u"&Speichern"},
    {K::Separator, 0, nullptr},
    {K::Item, FormStichliste_Base::kPrint, u"&Drucken"},
    {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"S&ortieren"},
    {K::Item, FormStichliste_Base::kSortAlphabetically, u"nach &Alphabet"},
    {K::Item, FormStichliste_Base::kSortByFrequency, u"nach &Häufigkeit"},
    {K::EndSubmenu, 0, nullptr},
};

}  // namespace

FormStichliste_Base::FormStichliste_Base(QWidget* owner) : WModalDialog(owner) {}

QAction* FormStichliste_Base::MenuAction(int id) const
{
    // Returns null before SetupWindow has built the menu, or for an id with no item.
    return menuCommands_ ? menuCommands_->item(id) : nullptr;
}

void FormStichliste_Base::SetupWindow()
{
    setupUi(this);
    menu_ = new QMenuBar(this);
    menuCommands_ = ListWindowFrame::BuildMenu(this, menu_, kMenuRows, [this](int id) { OnMenuItem(id); });
    // findChildren runs after BuildMenu, so the submenu is found and also refreshes its items
    // before showing.
    for (QMenu* menu : menu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { OnInitMenu(); });
    ListWindowFrame::SetUp(this, Owner(), menu_);

    connect(textb_1, &QLineEdit::textChanged, this, [this] { OnSearchChange(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnChoose(); });
    connect(cb_filter, &QPushButton::clicked, this, [this] { OnFilterClick(); });
    connect(cb_del, &QPushButton::clicked, this, [this] { OnDeleteClick(); });
    connect(lb_1, &SortedListBox::SelectionChanged, this, [this] { OnListSelect(); });
    connect(lb_1, &QAbstractItemView::doubleClicked, this, [this] { OnChoose(); });
    connect(lv_1, &QAbstractItemView::doubleClicked, this, [this] { OnChoose(); });
    connect(lv_1, &WListViewEx::ColumnClick, this, [this](int column) { OnColumnClick(column); });
    lb_1->installEventFilter(this);
    lv_1->installEventFilter(this);
}

bool FormStichliste_Base::eventFilter(QObject* watched, QEvent* event)
{
    // The Delete key, released in either list, removes the selected keyword.
    if (event->type() == QEvent::KeyRelease && (watched == lb_1 || watched == lv_1)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        OnDeleteClick();
        // Returning true consumes the key, so the list does not also handle it.
        return true;
    }
    return WModalDialog::eventFilter(watched, event);
}
