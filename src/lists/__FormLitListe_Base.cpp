/*
 * Builds the window's generated controls and a menu bar with one Optionen menu of copy, save and
 * print items, separated. BuildMenu connects each item to OnMenuItem with its id, and SetUp is
 * then handed the filled menu bar.
 */
#include "lists/__FormLitListe_Base.h"

#include "lists/ListWindowFrame.h"
#include "platform/widgets/CommandTable.h"

#include <QMenuBar>

namespace {

using K = MenuRowKind;
// Rows in display order; separators carry no id and no text.
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Optionen"}, {K::Item, __FormLitListe_Base::kCopy, u"&Kopieren"},
    {K::Separator, 0, nullptr}, {K::Item, __FormLitListe_Base::kSave, u"&Speichern"},
    {K::Separator, 0, nullptr}, {K::Item, __FormLitListe_Base::kPrint, u"&Drucken"},
};

}  // namespace

__FormLitListe_Base::__FormLitListe_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormLitListe_Base::SetupWindow()
{
    setupUi(this);
    menu_ = new QMenuBar(this);
    menuCommands_ = ListWindowFrame::BuildMenu(this, menu_, kMenuRows, [this](int id) { OnMenuItem(id); });
    ListWindowFrame::SetUp(this, Owner(), menu_);
}
