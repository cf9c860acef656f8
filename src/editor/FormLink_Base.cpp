/*
 * Builds the attachments dialog's window. SetupWindow creates the controls, a toolbar from
 * kToolbar and a list context menu from kPopupRows, and binds toolbar and menu to the same
 * abstract handlers. A double-click and Enter in the list both go to OnOpenLink, and dropped local
 * files reach OnFilesDropped. The toolbar fills the strip above the list, laid out at setup and at
 * each resize. ToolButton and PopupItem give null until SetupWindow has built their tables.
 */
#include "editor/FormLink_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/WindowTemplate.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>

namespace {

// The first value is the button's position; its command id is 100 + position, so position 2 is
// kEditButton (102).
constexpr ToolButtonRow kToolbar[] = {
    {0, u"Neuer Eintrag", ":/icons/toolbar/entry-new.png"},
    {2, u"Eintrag bearbeiten", ":/icons/toolbar/entry-edit.png"},
    {4, u"Eintrag löschen", ":/icons/toolbar/entry-delete.png"},
};
// Five positions, of which only 0, 2 and 4 carry buttons.
constexpr int kToolbarPositions = 5;

using K = MenuRowKind;
constexpr MenuRow kPopupRows[] = {
    {K::Item, FormLink_Base::kNewItem, u"&Neuer Eintrag"},
    {K::Item, FormLink_Base::kEditItem, u"Eintrag &editieren"},
    {K::Item, FormLink_Base::kDeleteItem, u"Eintrag &löschen"},
};

}  // namespace

FormLink_Base::FormLink_Base(QWidget* owner) : WModalDialog(owner) {}

QAction* FormLink_Base::ToolButton(int id) const
{
    return toolCommands_ ? toolCommands_->item(id) : nullptr;
}

QAction* FormLink_Base::PopupItem(int id) const
{
    return popupCommands_ ? popupCommands_->item(id) : nullptr;
}

void FormLink_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    setAcceptDrops(true);

    toolb_1 = new QToolBar(this);
    toolb_1->setIconSize(QSize(16, 16));
    toolCommands_ = new CommandTable(this);
    toolCommands_->buildToolBar(toolb_1, kToolbar, kToolbarPositions);
    popup_ = new QMenu(this);
    popupCommands_ = new CommandTable(this);
    popupCommands_->buildMenu(popup_, kPopupRows);
    CommandTable::attachContextMenu(lb_1, popup_);
    // Lets the derived dialog enable the menu items just before the menu appears.
    connect(popup_, &QMenu::aboutToShow, this, [this] { OnInitPopup(); });
    const auto bind = [](CommandTable* table, int id, std::function<void()> handler) {
        (void)table->bind(id, std::move(handler));  // every id is in its table
    };
    bind(toolCommands_, kNewButton, [this] { OnNewLink(); });
    bind(toolCommands_, kEditButton, [this] { OnEditLink(); });
    bind(toolCommands_, kDeleteButton, [this] { OnDeleteLink(); });
    bind(popupCommands_, kNewItem, [this] { OnNewLink(); });
    bind(popupCommands_, kEditItem, [this] { OnEditLink(); });
    bind(popupCommands_, kDeleteItem, [this] { OnDeleteLink(); });

    connect(lb_1, &QListWidget::itemDoubleClicked, this, [this] { OnOpenLink(); });
    connect(lb_1, &QListWidget::itemSelectionChanged, this, [this] { OnSelect(); });
    // The filter below takes Enter from the list before the dialog's default button handles it.
    lb_1->installEventFilter(this);
    connect(cb_1, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
    setTabOrder(toolb_1, lb_1);
    placeToolbar();
}

void FormLink_Base::placeToolbar()
{
    if (toolb_1)
        toolb_1->setGeometry(0, 0, width(), lb_1->y());
}

void FormLink_Base::resizeEvent(QResizeEvent* event)
{
    // Base first, so width() already holds the new size.
    WModalDialog::resizeEvent(event);
    placeToolbar();
}

bool FormLink_Base::eventFilter(QObject* watched, QEvent* event)
{
    // Enter opens the chosen attachment; the dialog's buttons never see it.
    if (watched == lb_1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnOpenLink();
            return true;
        }
    }
    // Other keys and other watched objects go to the base unchanged.
    return WModalDialog::eventFilter(watched, event);
}

void FormLink_Base::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags without URLs are not accepted, so no drop follows for them.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FormLink_Base::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    // Accepted even when no local file was among the URLs; the handler then is not called.
    event->acceptProposedAction();
    if (!paths.isEmpty())
        OnFilesDropped(paths);
}
