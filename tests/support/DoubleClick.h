#pragma once

#include <QAbstractItemView>
#include <QTest>

// A user's double click on a row or cell: press and release, then the double click, so the view
// sees the press that a double click needs.
inline void doubleClickIndex(QAbstractItemView* view, const QModelIndex& index)
{
    const QPoint place = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, place);
}
