/*
 * Builds the hot-key dialog's window: the generated controls, one TabForm per entry of
 * HotkeyPages::Pages() inside tabctrl_1, and a menu bar whose one command reaches the virtual
 * ClearCurrentPageHotkeys. SetupWindow fills pages_, and CurrentPage indexes it by the selected
 * tab, so CurrentPage gives nullptr until SetupWindow has run. The menu bar is added after the
 * template has sized the window, so the tab control and the window are moved and grown to make
 * room.
 */
#include "preferences/FormHotKey_Base.h"

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/WindowTemplate.h"
#include "preferences/FormHotKey.h"
#include "preferences/TabForm.h"

#include <QMenuBar>

namespace {

using K = MenuRowKind;
// A menu row followed by its item; the item's id kClearPage is the one bind attaches the handler
// to.
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Bearbeiten"},
    {K::Item, FormHotKey_Base::kClearPage, u"&Alle Hotkeys dieser Registerkarte löschen"},
};

}  // namespace

FormHotKey_Base::FormHotKey_Base(QWidget* owner) : WModalDialog(owner) {}

QAction* FormHotKey_Base::MenuAction(int id) const
{
    return menuCommands_ ? menuCommands_->item(id) : nullptr;
}

TabForm* FormHotKey_Base::CurrentPage() const
{
    const int index = tabctrl_1 ? tabctrl_1->currentIndex() : -1;
    return index >= 0 && index < pages_.size() ? pages_[index] : nullptr;
}

void FormHotKey_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());

    pages_.clear();
    for (const HotkeyPages::Page& page : HotkeyPages::Pages()) {
        // Each page gets the dialog as a FormHotKey so it can read and write the hot-key table
        // through it.
        auto* form = new TabForm(static_cast<FormHotKey*>(this), page, tabctrl_1);
        // The letter comes from the count before appending: the first page is "ID_TabFormA", the
        // second "ID_TabFormB".
        form->setObjectName(QStringLiteral("ID_TabForm") + QChar(char16_t(u'A' + pages_.size())));
        pages_.append(form);
        tabctrl_1->addTab(form, QString::fromUtf16(page.tabCaption));
    }

    menu_ = new QMenuBar(this);
    menu_->setNativeMenuBar(false);
    menuCommands_ = new CommandTable(this);
    menuCommands_->buildMenuBar(menu_, kMenuRows);
    (void)menuCommands_->bind(kClearPage, [this] { ClearCurrentPageHotkeys(); });  // the id is in the table

    // The template gives the client area; the menu bar comes on top of it.
    const int menuHeight = menu_->sizeHint().height();
    // With a bar 24 high, a tab control at y 8 moves to 32 and a window 300 high becomes 324, so
    // nothing lies under the bar.
    menu_->setGeometry(0, 0, width(), menuHeight);
    tabctrl_1->move(tabctrl_1->x(), tabctrl_1->y() + menuHeight);
    setFixedSize(width(), height() + menuHeight);
    WindowTemplate::centreOver(this, Owner());
}
