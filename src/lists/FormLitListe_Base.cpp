/*
 * Sets up the literature list's controls and builds its "&Optionen" menu bar from the row table,
 * with copy, save and print separated by lines. Each chosen menu row passes its id to OnMenuItem.
 */
#include "lists/FormLitListe_Base.h"

#include "lists/ListWindowFrame.h"
#include "platform/widgets/CommandTable.h"

#include <QMenuBar>

namespace {

using K = MenuRowKind;
constexpr MenuRow kMenuRows[] = {
    {K::Menu, 0, u"&Optionen"}, {K::Item, FormLitListe_Base::kCopy, u"&Kopieren"},
    {K::Separator, 0, nullptr}, {K::Item, FormLitListe_Base::kSave, u"&Speichern"},
    {K::Separator, 0, nullptr}, {K::Item, FormLitListe_Base::kPrint, u"&Drucken"},
};

}  // namespace

FormLitListe_Base::FormLitListe_Base(QWidget* owner) : WModalDialog(owner) {}

void FormLitListe_Base::SetupWindow()
{
    setupUi(this);
    menu_ = new QMenuBar(this);
    menuCommands_ = ListWindowFrame::BuildMenu(this, menu_, kMenuRows, [this](int id) { OnMenuItem(id); });
    ListWindowFrame::SetUp(this, Owner(), menu_);
}
