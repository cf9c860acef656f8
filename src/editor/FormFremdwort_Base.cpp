/*
 * Builds the foreign-word window: the generated form, a context menu on the list and a toolbar,
 * each with its own command table, both bound to the same new, edit and delete handlers. The
 * search box, list and buttons are connected to the subclass's handlers. The word editor is
 * created in the constructor and owned through a unique_ptr, so it lives as long as the window.
 * The toolbar is placed by hand on every resize.
 */
#include "editor/FormFremdwort_Base.h"

#include "editor/DialogKeys.h"
#include "editor/FormEditFWort.h"
#include "platform/widgets/CommandTable.h"
#include "platform/widgets/WindowTemplate.h"

#include <QMenu>
#include <QToolBar>

namespace {

using K = MenuRowKind;
// The gap after 10000 is the separator.
constexpr MenuRow kPopupRows[] = {
    {K::Item, FormFremdwort_Base::kPopupNew, u"&Neuer Eintrag"},
    {K::Item, FormFremdwort_Base::kPopupEdit, u"Eintrag &editieren"},
    {K::Item, FormFremdwort_Base::kPopupDelete, u"Eintrag &löschen"},
};

constexpr ToolButtonRow kToolButtons[] = {
    {0, u"neuer Eintrag.", ":/icons/toolbar/entry-new.png"},
    {2, u"Eintrag ändern.", ":/icons/toolbar/entry-edit.png"},
    {4, u"Eintrag löschen.", ":/icons/toolbar/entry-delete.png"},
};

}  // namespace

FormFremdwort_Base::FormFremdwort_Base(QWidget* owner)
    : WModelessDialog(owner),
      editor_(std::make_unique<FormEditFWort>())
{}

// Defined in this file, which includes FormEditFWort.h, so the owned editor's full type is known
// where the unique_ptr deletes it.
FormFremdwort_Base::~FormFremdwort_Base() = default;

QAction* FormFremdwort_Base::PopupAction(int id) const
{
    // Returns null until SetupWindow has built the table; callers check for that.
    return popupCommands_ ? popupCommands_->item(id) : nullptr;
}

QAction* FormFremdwort_Base::ToolButtonAction(int id) const
{
    return toolCommands_ ? toolCommands_->item(id) : nullptr;
}

void FormFremdwort_Base::SetupWindow()
{
    setupUi(this);
    // Adds minimize and maximize buttons to the window frame.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    WindowTemplate::setUp(this, Owner());

    popup_ = new QMenu(this);
    popupCommands_ = new CommandTable(this);
    popupCommands_->buildMenu(popup_, kPopupRows);
    CommandTable::attachContextMenu(lb_1, popup_);
    // Gives the subclass a chance to update the items each time the popup opens.
    connect(popup_, &QMenu::aboutToShow, this, [this] { OnInitPopupMenu(); });

    toolbf_ = new QToolBar(this);
    toolCommands_ = new CommandTable(this);
    toolCommands_->buildToolBar(toolbf_, kToolButtons, 5);
    // Every id is in its table.
    for (const auto& [id, handler] : {std::pair{int(kPopupNew), &FormFremdwort_Base::OnNew},
                                      std::pair{int(kPopupEdit), &FormFremdwort_Base::OnEdit},
                                      std::pair{int(kPopupDelete), &FormFremdwort_Base::OnDelete}})
        (void)popupCommands_->bind(id, [this, handler = handler] { (this->*handler)(); });
    // The toolbar runs the same handlers as the popup, so a command acts the same from either. The
    // lambda copies handler by name because a structured binding cannot be captured directly
    // before C++20.
    for (const auto& [id, handler] : {std::pair{int(kButtonNew), &FormFremdwort_Base::OnNew},
                                      std::pair{int(kButtonEdit), &FormFremdwort_Base::OnEdit},
                                      std::pair{int(kButtonDelete), &FormFremdwort_Base::OnDelete}})
        (void)toolCommands_->bind(id, [this, handler = handler] { (this->*handler)(); });

    connect(textb_1, &QLineEdit::textChanged, this, [this] { OnSearchChange(); });
    connect(lb_1, &QListWidget::itemSelectionChanged, this, [this] { OnListSelect(); });
    // A double-click and the OK button both show the meanings, and cancel goes through OnEscape.
    connect(lb_1, &QListWidget::itemDoubleClicked, this, [this] { OnShowMeanings(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnShowMeanings(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnEscape(); });
    DialogKeys::attach(this, cb_ok, cb_cancel);
    // Puts the toolbar before the search box in the tab order.
    setTabOrder(toolbf_, textb_1);
}

void FormFremdwort_Base::resizeEvent(QResizeEvent* event)
{
    WModelessDialog::resizeEvent(event);
    // Only the toolbar is placed here: at the top, across the full width, at its preferred height.
    if (toolbf_)
        toolbf_->setGeometry(0, 0, width(), toolbf_->sizeHint().height());
}
