/*
 * Builds the reference analysis window from its UI form: the template's controls, a menu bar from
 * kMenuRows with Ctrl+E on the edit item, and a context menu from kPopupRows on the list. Both
 * command tables send their ids to the one OnMenuItem, and each menu's opening goes to OnInitMenu
 * or OnInitPopup, where the derived class enables items. Once built, the client controls move down
 * by the bar's height, and resizeEvent keeps the bar as wide as the window.
 */
#include "search/FormVerweisAnalyse_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WindowTemplate.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>

namespace {

using K = MenuRowKind;
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Bearbeiten"},
    {K::Item, FormVerweisAnalyse_Base::kEditEntry, u"Eintrag &editieren"},
    {K::Item, FormVerweisAnalyse_Base::kSetBookmark, u"&Lesezeichen setzen"},
};
constexpr MenuRow kPopupRows[] = {
    {K::Item, FormVerweisAnalyse_Base::kPopupEditEntry, u"Eintrag &editieren"},
    {K::Item, FormVerweisAnalyse_Base::kPopupSetBookmark, u"&Lesezeichen setzen"},
};

}  // namespace

FormVerweisAnalyse_Base::FormVerweisAnalyse_Base(QWidget* owner) : WModelessDialog(owner) {}

QAction* FormVerweisAnalyse_Base::MenuAction(int id) const
{
    // Null until SetupWindow has built the table, so a call before it gets nullptr.
    return menuCommands_ ? menuCommands_->item(id) : nullptr;
}

QAction* FormVerweisAnalyse_Base::PopupAction(int id) const
{
    return popupCommands_ ? popupCommands_->item(id) : nullptr;
}

void FormVerweisAnalyse_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());

    menu_ = new QMenuBar(this);
    menu_->setNativeMenuBar(false);
    menuCommands_ = new CommandTable(this);
    menuCommands_->buildMenuBar(menu_, kMenuRows);
    (void)menuCommands_->addAccelerator(kEditEntry, QKeySequence(Qt::CTRL | Qt::Key_E));  // the item exists
    connect(menuCommands_, &CommandTable::command, this, [this](int id) { OnMenuItem(id); });
    // Runs after buildMenuBar so the menus exist to be found; a menu added later gets no
    // OnInitMenu.
    for (QMenu* menu : menu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { OnInitMenu(); });

    popup_ = new QMenu(this);
    popupCommands_ = new CommandTable(this);
    popupCommands_->buildMenu(popup_, kPopupRows);
    // The popup's ids 10000 and 10002 differ from the bar's 1001 and 1003, so the shared
    // OnMenuItem can tell them apart.
    connect(popupCommands_, &CommandTable::command, this, [this](int id) { OnMenuItem(id); });
    connect(popup_, &QMenu::aboutToShow, this, [this] { OnInitPopup(); });
    CommandTable::attachContextMenu(lv_1, popup_);
    // Needs menu_ built above, since the bar's height sets the shift.
    PlaceBelowMenuBar();

    connect(cb_1, &QPushButton::clicked, this, [this] { OnShowEntry(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { close(); });
    connect(lv_1, &QAbstractItemView::doubleClicked, this, [this] { OnShowEntry(); });
    connect(lv_1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelect(); });
    connect(lv_1, &WListViewEx::ColumnClick, this, [this](int column) { OnColumnClick(column); });
}

void FormVerweisAnalyse_Base::PlaceBelowMenuBar()
{
    // Example: a 22-pixel bar on a 400x300 window moves a control at y 10 to y 32 and makes the
    // window 400x322.
    const int top = menu_->sizeHint().height();
    const QSize size(width(), height() + top);
    auto* shares = findChild<ResizeShares*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The bar itself and any child the template gives no id keep their place.
        if (control == menu_ || WindowTemplate::controlId(control) == 0)
            continue;
        const QRect below = control->geometry().translated(0, top);
        control->setGeometry(below);
        if (shares)
            shares->rebase(control, below, size);
    }
    resize(size);
    menu_->setGeometry(0, 0, width(), top);
    // Centred only after the resize, so the grown size is the one placed.
    WindowTemplate::centreOver(this, Owner());
}

void FormVerweisAnalyse_Base::resizeEvent(QResizeEvent* event)
{
    WModelessDialog::resizeEvent(event);
    if (menu_)
        menu_->setGeometry(0, 0, width(), menu_->sizeHint().height());
}
