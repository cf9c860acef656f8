/*
 * Fills the link chooser from the ";"-led address string and, on OK, hands back the selected rows
 * joined by ";". An empty selection is refused and leaves the input as it was.
 */
#include "lists/FormAddLinks.h"

#include "lists/SortedList.h"
#include "platform/widgets/MessageBox.h"

void FormAddLinks::FillList()
{
    // mid(1) drops the ";" that leads the first address, so no empty first item is listed.
    linkItems = WString(links.mid(1)).Split(u";");
    QStringList items;
    for (const WString& item : std::as_const(linkItems))
        items.append(item);
    lb_1->clear();
    // Sorted as the program's lists are; an address given twice is listed twice.
    lb_1->addItems(SortedList::Sorted(items));
}

void FormAddLinks::OnOk()
{
    QStringList chosen;
    for (int row = 0; row < lb_1->count(); ++row) {
        if (!lb_1->item(row)->isSelected())
            continue;
        const QString item = lb_1->item(row)->text();
        // An item holding ";" goes in double quotes so the join below does not read as two
        // addresses.
        chosen.append(item.contains(QLatin1Char(';')) ? QLatin1Char('"') + item + QLatin1Char('"') : item);
    }
    // With nothing selected the dialog stays open and links keeps its input.
    if (chosen.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Fehler."),
                                QStringLiteral("Es wurden keine Einträge ausgewählt!"));
        return;
    }
    links = chosen.join(QLatin1Char(';'));
    EndDialog(1);
}
