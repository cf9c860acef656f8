// Sorts a report list of 100,000 rows by clicks on its column headings: each click with the list's
// repaint, the median of interleaved pairs against a raw sort of the same column's texts
// (std::stable_sort, QString::compare or the numbers), goal within 2x of it; a goal missed makes the
// benchmark exit non-zero. The fills and the delete are printed beside, without a goal.
// Run: build/release/bench/listview_bench [rows]

#include "BenchTiming.h"
#include "controls/WColumnHeadingEx.h"
#include "controls/WListViewEx.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Seeded with 42, so every run builds the same rows: column 0 holds a number from 1 up to below
// ten times the count, and column 1 holds four words plus the row's index, which makes every title
// distinct.
QList<QStringList> makeRows(int count)
{
    // The words mix upper and lower case ("Apfel", "apfel") and umlauts, so the text column's sort
    // meets both.
    static const char* const words[] = {"Notiz",   "Zettel", "Kasten", "Ärger",     "über",
                                        "Apfel",   "apfel",  "Birne",  "Stichwort", "Quelle",
                                        "Verweis", "Öl",     "Zürich", "Anmerkung", "Eintrag"};
    QRandomGenerator random(42);
    QList<QStringList> rows;
    rows.reserve(count);
    for (int n = 0; n < count; ++n) {
        QString title;
        for (int w = 0; w < 4; ++w)
            title += QString::fromUtf8(words[random.bounded(int(std::size(words)))]) + u' ';
        rows.append({QString::number(random.bounded(1, count * 10)), title + QString::number(n)});
    }
    return rows;
}

// The press and release land in the middle of the column's section on the heading's viewport, as a
// real click would; sendEvent delivers them at once, before this returns.
void clickHeading(WListViewEx& list, int column)
{
    WColumnHeadingEx* heading = list.GetHeading();
    const QPointF at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2.0,
                     heading->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, heading->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, heading->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(heading->viewport(), &press);
    QApplication::sendEvent(heading->viewport(), &release);
}

// One click, then the list laid out and painted again, as the user would see it.
double timedClick(WListViewEx& list, int column, bool numeric)
{
    QElapsedTimer timer;
    timer.start();
    // Set before the click, so the click's sort reads the column as numbers or as text.
    list.ColumnSortNumeric = numeric;
    clickHeading(list, column);
    // Runs the work the click left to the event loop; repaint() then paints the viewport at once,
    // so both are inside the timed span.
    QApplication::processEvents();
    list.viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
}

// The raw baseline: the column's texts sorted by themselves.
double rawSortMs(const QList<QStringList>& rows, int column, bool numeric, bool ascending)
{
    // The texts are copied before timing starts, so only the sort is measured; in the numeric case
    // the toLongLong conversion is timed too.
    QList<QString> texts;
    texts.reserve(rows.size());
    for (const QStringList& row : rows)
        texts.append(row[column]);
    return secondsOf([&] {
               if (numeric) {
                   std::vector<qint64> numbers;
                   numbers.reserve(size_t(texts.size()));
                   for (const QString& text : texts)
                       numbers.push_back(text.toLongLong());
                   std::stable_sort(numbers.begin(), numbers.end(),
                                    [&](qint64 a, qint64 b) { return ascending ? a < b : b < a; });
               } else {
                   std::stable_sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
                       return ascending ? QString::compare(a, b) < 0 : QString::compare(b, a) < 0;
                   });
               }
           })
           * 1e3;
}

constexpr double kSortGoal = 2;

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // With no argument the list has 100,000 rows.
    const int count = argc > 1 ? QString(argv[1]).toInt() : 100000;

    WListViewEx list;
    list.resize(800, 600);
    list.InsertColumn(0, "Eintrag", 100);
    list.InsertColumn(1, "Überschrift", 500);
    list.SetColumnSortEnabled(true);
    list.show();
    QApplication::processEvents();

    const QList<QStringList> rows = makeRows(count);
    QElapsedTimer timer;
    timer.start();
    list.AddItems(rows);
    QApplication::processEvents();
    std::printf("rows: %d\n", count);
    std::printf("fill in one piece:       %8.1f ms\n", timer.nsecsElapsed() / 1e6);

    // Row by row, as the windows fill their lists.
    WListViewEx rowByRow;
    rowByRow.resize(800, 600);
    rowByRow.InsertColumn(0, "Eintrag", 100);
    rowByRow.InsertColumn(1, "Überschrift", 500);
    rowByRow.show();
    QApplication::processEvents();
    timer.start();
    for (const QStringList& row : rows) {
        // Each row goes at the end, and InsertItem's returned index names the row whose second
        // column is then set.
        const int index = rowByRow.InsertItem(rowByRow.GetItemCount(), row[0]);
        rowByRow.SetItemText(index, 1, row[1]);
    }
    QApplication::processEvents();
    std::printf("fill row by row:         %8.1f ms\n", timer.nsecsElapsed() / 1e6);
    timer.start();
    rowByRow.DeleteAllItems();
    QApplication::processEvents();
    std::printf("delete all rows:         %8.1f ms\n", timer.nsecsElapsed() / 1e6);
    // The middle row is selected and its title kept; titles are distinct, so an equal title after
    // the sorts means the same row is still selected.
    list.SelectItem(count / 2);
    const QString selectedTitle = list.GetItemText(count / 2, 1);

    Verdicts verdicts;
    const struct {
        const char* name;
        int column;
        bool numeric;
    } clicks[] = {{"numeric column", 0, true}, {"text column", 1, false}};
    for (const auto& click : clicks) {
        // Each pair clicks twice (ascending, then descending), so the baseline sorts both ways too.
        bool ascending = true;
        // The click lambda flips the flag after each click, and the baseline sorts with its
        // negation: the first click leaves it false, so the baseline then sorts ascending.
        const PairedFigures figures = timedPairs(
            kLeastPairs,
            [&] {
                const double ms = timedClick(list, click.column, click.numeric);
                ascending = !ascending;
                return ms;
            },
            [&] { return rawSortMs(rows, click.column, click.numeric, !ascending); });
        std::printf("%-14s click:      %8.1f ms   raw sort %8.1f ms\n", click.name, figures.program, figures.baseline);
        // The click passes only if its median ratio to the raw sort is at most kSortGoal (2).
        verdicts.atMost(std::string("a click on the ") + click.name + "'s heading, with the repaint", figures.ratio,
                        kSortGoal);
    }

    // SortColumn called directly, without a click or the event loop, shows how much of a click's
    // time is the sort alone; these figures are only printed.
    QElapsedTimer sortOnly;
    list.ColumnSortNumeric = true;
    sortOnly.start();
    list.SortColumn(0, true);
    std::printf("numeric sort only:       %8.1f ms\n", sortOnly.nsecsElapsed() / 1e6);
    list.ColumnSortNumeric = false;
    sortOnly.start();
    list.SortColumn(1, true);
    std::printf("text sort only:          %8.1f ms\n", sortOnly.nsecsElapsed() / 1e6);
    // Lets the two direct sorts' pending work run before the selection is read back.
    QApplication::processEvents();

    const int selected = list.GetSelectedItem();
    const bool kept = selected >= 0 && list.GetItemText(selected, 1) == selectedTitle;
    std::printf("selection kept:          %s\n", kept ? "yes" : "NO");
    // A lost selection stops the benchmark through wrong() and is not counted as a missed goal.
    if (!kept)
        wrong("the selection was not kept");
    return verdicts.exitCode();
}
