/*
 * Builds the keyword tree window's controls, moves the progress bar into the status bar, fills the
 * tree's context menu from a command table, and forwards tree, list, column, splitter and key
 * events to the handlers the derived window supplies.
 */
#include "lists/FormTreeview_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/WindowTemplate.h"

#include <QKeyEvent>
#include <QMenu>

namespace {

using K = MenuRowKind;
// Each row binds a menu text to its command id; OnPopupItem receives that id.
constexpr MenuRow kPopupRows[] = {
    {K::Item, FormTreeview_Base::kCollapseAll, u"Alle Zweige &zusammenziehen"},
    {K::Item, FormTreeview_Base::kExpandAll, u"Alle Zweige &expandieren"},
};

}  // namespace

FormTreeview_Base::FormTreeview_Base(QWidget* owner) : WModelessDialog(owner) {}

void FormTreeview_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    // The bar lies in the status bar, where the window keeps it.
    statusb->addWidget(progb_1, 1);
    progb_1->hide();
    popup_ = new QMenu(this);
    popupCommands_ = new CommandTable(this);
    popupCommands_->buildMenu(popup_, kPopupRows);
    for (int id : {kCollapseAll, kExpandAll})
        (void)popupCommands_->bind(id, [this, id] { OnPopupItem(id); });  // every id is in the table
    CommandTable::attachContextMenu(tv_1, popup_);

    connect(tv_1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnTreeDoubleClick(index); });
    connect(lv_1, &QAbstractItemView::clicked, this, [this] { OnListClick(); });
    connect(lv_1, &QAbstractItemView::doubleClicked, this, [this] { OnListDoubleClick(); });
    connect(lv_1, &WListViewEx::ColumnClick, this, [this](int column) { OnColumnClick(column); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnEnter(); });
    connect(vsplit_1, &WSplitBar::PositionChanged, this, [this](int position) { OnSplitterMoved(position); });
    tv_1->installEventFilter(this);
    lv_1->installEventFilter(this);
}

bool FormTreeview_Base::eventFilter(QObject* watched, QEvent* event)
{
    // Only real key releases count: Return or Enter on the tree opens the current node, and any
    // key release on the list shows the entry now selected, so arrow keys update the text panes.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == tv_1 && (key == Qt::Key_Return || key == Qt::Key_Enter))
            OnTreeEnter();
        else if (watched == lv_1)
            OnListClick();
    }
    // The event is always passed on, so keys still reach the controls.
    return WModelessDialog::eventFilter(watched, event);
}
