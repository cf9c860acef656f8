#pragma once

#include <QList>
#include <QString>

// The order of a list's rows by the texts of one column. Whole texts take part: either as
// decimal numbers compared exactly, however many digits they have, or through the locale's
// case-sensitive collation. Rows that compare equal keep their order.
class RowOrder
{
public:
    // Position i of the result holds the index into `cells` of the row that comes i-th.
    [[nodiscard]] static QList<int> Sorted(const QList<QString>& cells, bool numeric, bool ascending);

    // The decimal value of `text` compared with that of `other`: leading white space, an
    // optional sign, digits up to the first other character; no digits read as 0.
    // Below, equal or above zero as for strcmp.
    [[nodiscard]] static int CompareNumbers(QStringView text, QStringView other);
};
