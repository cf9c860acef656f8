#pragma once

#include <QString>
#include <QStringList>

class QListWidget;

// A list box that keeps its items sorted as the desktop's locale sorts text without regard to
// case, with the list box's two searches: the first item equal to a text and the first item
// beginning with it, both without regard to case.
class WordListBox
{
public:
    // Replaces the items by `items`, sorted.
    static void Fill(QListWidget* list, QStringList items);
    // Inserts one item at its sorted place; returns its row.
    static int Add(QListWidget* list, const QString& item);
    // The first row whose item equals `text` ignoring case, or -1.
    [[nodiscard]] static int FindExact(const QListWidget* list, const QString& text);
    // The first row whose item begins with `text` ignoring case, or -1.
    [[nodiscard]] static int FindPrefix(const QListWidget* list, const QString& text);
    // Selects the row (none for -1) and makes it the current one.
    static void Select(QListWidget* list, int row);
    // The selected item's text; empty without a selection.
    [[nodiscard]] static QString SelectedText(const QListWidget* list);
};
