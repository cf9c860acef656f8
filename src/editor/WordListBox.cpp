/*
 * Static helpers that keep a QListWidget sorted by a case-blind locale collator and search it.
 * Fill and Add both use the same collator, and Add's binary search relies on the list already
 * being in that order. The two searches walk the rows in order and compare with Qt's case folding,
 * not with the collator.
 */
#include "editor/WordListBox.h"

#include <QCollator>
#include <QListWidget>

#include <algorithm>

namespace {

QCollator caseBlindCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

void WordListBox::Fill(QListWidget* list, QStringList items)
{
    const QCollator collator = caseBlindCollator();
    // A stable sort, so items the collator finds equal keep their given order.
    std::stable_sort(items.begin(), items.end(), collator);
    list->clear();
    list->addItems(items);
}

int WordListBox::Add(QListWidget* list, const QString& item)
{
    const QCollator collator = caseBlindCollator();
    int low = 0;
    int high = list->count();
    // After every item that sorts before or equal to it, as a list box adds.
    while (low < high) {
        // With "apfel", "Birne", "birne", "Kiwi", adding "BIRNE" compares equal to "birne" at row
        // 2 and moves on, then sorts before "Kiwi" at row 3, so it goes in at row 3.
        const int middle = (low + high) / 2;
        if (collator.compare(item, list->item(middle)->text()) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    list->insertItem(low, item);
    return low;
}

int WordListBox::FindExact(const QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

int WordListBox::FindPrefix(const QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

void WordListBox::Select(QListWidget* list, int row)
{
    // A row outside the list clears both the selection and the current row.
    if (row < 0 || row >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
}

QString WordListBox::SelectedText(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // With several items selected, only the first one's text is returned.
    return selected.isEmpty() ? QString() : selected.first()->text();
}
