#include "mainwindow/FormLesezeichen_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/PrivateMessage.h"
#include "platform/widgets/WindowTemplate.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

using K = MenuRowKind;
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Optionen"},
    {K::Item, FormLesezeichen_Base::kToSearchResults, u"Lesezeichen ins &Suchergebnisfenster portieren"},
    {K::Item, FormLesezeichen_Base::kDeleteBookmark, u"Lesezeichen &löschen"},
    {K::Item, FormLesezeichen_Base::kDeleteAllBookmarks, u"&Alle Lesezeichen löschen"},
};

}  // namespace

FormLesezeichen_Base::FormLesezeichen_Base(QWidget* owner) : WModelessDialog(owner) {}

QAction* FormLesezeichen_Base::MenuAction(int id) const
{
    return menuCommands_ ? menuCommands_->item(id) : nullptr;
}

void FormLesezeichen_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());

    menuCommands_ = new CommandTable(this);
    menu_ = menuCommands_->buildWindowMenuBar(this, kMenuRows, [this](int id) { OnMenuItem(id); });
    (void)menuCommands_->addAccelerator(kDeleteBookmark, QKeySequence(Qt::Key_Delete));
    for (QMenu* menu : menu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { OnInitMenu(); });

    // The template gives the client area; the menu bar comes on top of it.
    resize(width(), height() + menu_->sizeHint().height());
    WindowTemplate::centreOver(this, Owner());
    // A line is chosen by a changed selection (mouse or keys) and by a click on the line already
    // selected, which takes the user back to that entry after paging elsewhere.
    connect(lb_1, &QListWidget::itemSelectionChanged, this, [this] {
        selectedByThisPress_ = true;
        OnSelect();
    });
    connect(lb_1, &QListWidget::itemClicked, this, [this] {
        if (!selectedByThisPress_)
            OnSelect();
    });
    listViewport_ = lb_1->viewport();
    listViewport_->installEventFilter(this);
    // Return chooses the selected line as a click does, so the keyboard alone reaches its entry.
    lb_1->installEventFilter(this);
    ApplyTabOrder();
}

bool FormLesezeichen_Base::eventFilter(QObject* watched, QEvent* event)
{
    // Only the type is asked first: the filter also sees the events of a list being deleted.
    if (event->type() == QEvent::MouseButtonPress && watched == listViewport_)
        selectedByThisPress_ = false;
    if (event->type() == QEvent::KeyPress && watched == lb_1) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (returnKey && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            OnSelect();
            return true;
        }
    }
    return WModelessDialog::eventFilter(watched, event);
}

QRect FormLesezeichen_Base::ClientRect() const
{
    const int top = menu_ ? menu_->height() : 0;
    return QRect(0, top, width(), qMax(0, height() - top));
}

void FormLesezeichen_Base::resizeEvent(QResizeEvent* event)
{
    WModelessDialog::resizeEvent(event);
    if (menu_)
        menu_->setGeometry(0, 0, width(), menu_->sizeHint().height());
    OnResize();
}

void FormLesezeichen_Base::customEvent(QEvent* event)
{
    if (const PrivateMessage* message = PrivateMessage::from(event))
        OnUser(message->value(), message->sender());
    else
        WModelessDialog::customEvent(event);
}
