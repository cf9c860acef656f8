/*
 * Builds the title list window from its generated form, adds a context menu to the list with the
 * two sort commands, and forwards each control's signal to a pure virtual handler. A chosen menu
 * row reaches OnMenuItem through CommandTable's command signal with its id. OnInitPopup runs as
 * the menu is about to open, so the check marks can follow the current sort. The cancel button
 * closes the window, which goes through the close handling.
 */
#include "search/FormShowTitles_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/WindowTemplate.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QMenu>

namespace {

using K = MenuRowKind;
// The ids are those of PopupItem, so OnMenuItem and OnInitPopup compare against the same enum
// values.
constexpr MenuRow kPopupRows[] = {
    {K::Item, FormShowTitles_Base::kSortByTitle, u"Überschriften &alphabetisch sortieren"},
    {K::Item, FormShowTitles_Base::kSortByNumber, u"Überschriften nach &Eintragsnummer sortieren"},
};

}  // namespace

FormShowTitles_Base::FormShowTitles_Base(QWidget* owner) : WModelessDialog(owner) {}

QAction* FormShowTitles_Base::PopupAction(int id) const
{
    // Null before SetupWindow has built the command table.
    return popupCommands_ ? popupCommands_->item(id) : nullptr;
}

void FormShowTitles_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    popup_ = new QMenu(this);
    popupCommands_ = new CommandTable(this);
    popupCommands_->buildMenu(popup_, kPopupRows);
    connect(popupCommands_, &CommandTable::command, this, [this](int id) { OnMenuItem(id); });
    connect(popup_, &QMenu::aboutToShow, this, [this] { OnInitPopup(); });
    CommandTable::attachContextMenu(lv_1, popup_);

    connect(cb_ok, &QPushButton::clicked, this, [this] { OnShowEntry(); });
    connect(cb_filter, &QPushButton::clicked, this, [this] { OnFilter(); });
    connect(cb_change, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(cb_weg, &QPushButton::clicked, this, [this] { close(); });
    connect(textb_1, &QLineEdit::textChanged, this, [this] { OnSearchTextChanged(); });
    connect(textb_2, &QLineEdit::textChanged, this, [this] { OnNewTitleChanged(); });
    connect(lv_1, &QAbstractItemView::doubleClicked, this, [this] { OnShowEntry(); });
    connect(lv_1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelect(); });
    connect(lv_1, &WListViewEx::ColumnClick, this, [this](int column) { OnColumnClick(column); });
}

bool FormShowTitles_Base::event(QEvent* event)
{
    // The base handles the event first, so OnActivate runs on an already active window, and the
    // base's result is returned unchanged.
    const bool handled = WModelessDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        OnActivate();
    return handled;
}
