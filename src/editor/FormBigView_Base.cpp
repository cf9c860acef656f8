/*
 * Builds the full-view window: the generated form, a menu bar made from a row table, accelerators
 * for its three items and Ctrl-digit shortcuts for line spacing. The CommandTable maps each menu
 * id to its action, and MenuAction looks actions up in it. Because the menu bar is added outside
 * the designer form, resizeEvent places the menu bar and the text box by hand.
 */
#include "editor/FormBigView_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/WindowTemplate.h"

#include <QMenuBar>
#include <QShortcut>

namespace {

using K = MenuRowKind;
// The first row opens the menu; each item row carries the id that OnMenuItem receives.
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Ansicht"},
    {K::Item, FormBigView_Base::kLargerFont, u"Schriftart &größer"},
    {K::Item, FormBigView_Base::kSmallerFont, u"Schriftart &kleiner"},
    {K::Item, FormBigView_Base::kLineSpacing, u"&Zeilenabstand"},
};

struct SpacingKey {
    Qt::Key key;
    int percent;
};
// Ctrl+1 gives 100, Ctrl+5 150 and Ctrl+2 200 percent.
constexpr SpacingKey kSpacingKeys[] = {{Qt::Key_1, 100}, {Qt::Key_5, 150}, {Qt::Key_2, 200}};

}  // namespace

FormBigView_Base::FormBigView_Base(QWidget* owner) : WModelessDialog(owner) {}

QAction* FormBigView_Base::MenuAction(int id) const
{
    // Returns null until SetupWindow has built the table.
    return menuCommands_ ? menuCommands_->item(id) : nullptr;
}

void FormBigView_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());

    menuCommands_ = new CommandTable(this);
    menu_ = menuCommands_->buildWindowMenuBar(this, kMenuRows, [this](int id) { OnMenuItem(id); });
    (void)menuCommands_->addAccelerator(kLargerFont, QKeySequence(Qt::CTRL | Qt::Key_8));
    (void)menuCommands_->addAccelerator(kSmallerFont, QKeySequence(Qt::CTRL | Qt::Key_9));
    (void)menuCommands_->addAccelerator(kLineSpacing, QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The line-spacing keys its help names are the window's own.
    for (const SpacingKey& spacing : kSpacingKeys) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | spacing.key), this);
        // Each shortcut's lambda holds its own copy of the percent.
        const int percent = spacing.percent;
        connect(shortcut, &QShortcut::activated, this, [this, percent] { OnLineSpacingKey(percent); });
    }

    // The template gives the client area; the menu bar comes on top of it.
    resize(width(), height() + menu_->sizeHint().height());
    // Centred after the height has grown, so the enlarged window is centred over its owner.
    WindowTemplate::centreOver(this, Owner());
}

void FormBigView_Base::resizeEvent(QResizeEvent* event)
{
    WModelessDialog::resizeEvent(event);
    // A resize before SetupWindow has made the menu bar leaves the designer geometry as it is.
    if (!menu_)
        return;
    const int top = menu_->sizeHint().height();
    menu_->setGeometry(0, 0, width(), top);
    // For example, a window 400 high with a 22-pixel menu bar puts the text box at 22 with a
    // height of 378; qMax keeps the height at 0 or more when the window is shorter than the bar.
    rtb_main->setGeometry(0, top, width(), qMax(0, height() - top));
}
