// Entry numbers go up to six digits: every list column and box that shows one shows "1000000" whole
// in the default font (a cut number reads as another: "100000" as "00…", "1190" as "119…").
#include "TemplateWindows.h"

#include "controls/WListViewEx.h"
#include "platform/widgets/MessageBoxHook.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

const QString kWidest = QStringLiteral("1000000");

struct NumberPlace {
    const char* window;   // the template's name
    const char* control;  // the list or box
    int column;           // the list's number column; -1 for a box
};

void PrintTo(const NumberPlace& place, std::ostream* os)
{
    *os << place.window << "." << place.control;
}

const NumberPlace kPlaces[] = {
    {"FormShow", "lv_eintrag", 0},       // the result list
    {"FormTreeview", "lv_1", 0},         // the keyword tree's entries
    {"FormShowTitles", "lv_1", 1},       // the title list
    {"FormVerweisAnalyse", "lv_1", 0},   // the reference analysis
    {"FormStichliste", "lv_1", 1},       // keyword frequencies: up to the number of entries
    {"Notizenhorst", "lv_verweise", 0},  // the main window's references
    {"FormGoto", "textb_1", -1},         // go to / move an entry
    {"FormDrucken", "textb_von", -1},    // print from entry ...
    {"FormDrucken", "textb_bis", -1},    // ... to entry
    {"FormExport", "textb_von", -1},     // export from ...
    {"FormExport", "textb_bis", -1},     // ... to
    {"FormTHExport", "textb_von", -1},   // text export from ...
    {"FormTHExport", "textb_bis", -1},   // ... to
};

// The widest number in a row of its own; the list measures the cell as it draws it.
QString columnFault(WListViewEx* list, int column)
{
    QStringList cells;
    for (int c = 0; c < list->GetColumnCount(); ++c)
        cells << kWidest;
    const int row = list->AddItem(cells);
    const QModelIndex cell = list->model()->index(row, column);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    const int needed = list->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
    if (list->GetColumnWidth(column) >= needed)
        return {};
    return QStringLiteral("column %1 is %2 pixels wide, \"%3\" needs %4")
        .arg(column)
        .arg(list->GetColumnWidth(column))
        .arg(kWidest)
        .arg(needed);
}

QString boxFault(QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    // QLineEdit keeps two pixels on each side of its text inside the contents.
    const int room = contents.width() - box->textMargins().left() - box->textMargins().right() - 4;
    const int needed = box->fontMetrics().horizontalAdvance(kWidest);
    if (room >= needed)
        return {};
    return QStringLiteral("the box has %1 pixels for its text, \"%2\" needs %3").arg(room).arg(kWidest).arg(needed);
}

QString faultIn(QWidget* window, const NumberPlace& place)
{
    QWidget* control = window->findChild<QWidget*>(QLatin1String(place.control));
    if (control == nullptr)
        return QStringLiteral("no control");
    if (auto* list = qobject_cast<WListViewEx*>(control))
        return columnFault(list, place.column);
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return boxFault(box);
    return QStringLiteral("neither a list nor a box");
}

class EntryNumberWidthTest : public ::testing::TestWithParam<NumberPlace>
{
protected:
    MessageBoxHook boxes;
};

TEST_P(EntryNumberWidthTest, ShowsTheWidestEntryNumberWhole)
{
    const NumberPlace& place = GetParam();
    QString fault = QStringLiteral("no such window");
    (void)templatewindows::open(QLatin1String(place.window), [&](QWidget* window) { fault = faultIn(window, place); });
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Places, EntryNumberWidthTest, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<NumberPlace>& info) {
                             return std::string(info.param.window) + "_" + info.param.control;
                         });

}  // namespace
