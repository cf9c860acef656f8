/*
 * Holds the checks behind WindowChecks.h. shownControls gathers each template control visible to
 * the window, and each public check walks that list, turning every fault into one text line that
 * names the control. The caption check sends each control kind to its own helper, which asks the
 * control's style for the room it draws text in and compares that with the width the font needs.
 * atTemplateAndLeastSize runs a given check through onEveryPage, first at the present size and
 * then after resizing to the minimum size, so both sizes and every tab page are covered.
 */
#include "WindowChecks.h"

#include "controls/WColumnHeadingEx.h"
#include "platform/widgets/TitleFit.h"
#include "platform/widgets/WindowTemplate.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace windowchecks {
namespace {

// The template's controls that the user sees in `window` now.
QList<QWidget*> shownControls(QWidget* window)
{
    // Only widgets that WindowTemplate gives a nonzero id count, so widgets that Qt adds inside a
    // control are left out.
    QList<QWidget*> shown;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (WindowTemplate::controlId(widget) != 0 && widget->isVisibleTo(window))
            shown.append(widget);
    return shown;
}

QString name(const QWidget* control)
{
    // A control without an object name is reported by its class name instead.
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Controls that only show something: a click on them does nothing, so what covers them is no fault
// of this check (a covered caption is one of the caption check).
bool takesClicks(const QWidget* control)
{
    // The class name must match exactly, so a subclass of one of these kinds with its own class
    // name counts as taking clicks.
    const QLatin1String kind(control->metaObject()->className());
    for (const char* passive : {"QLabel", "ElidedLabel", "QGroupBox", "QFrame", "QProgressBar", "QStatusBar"})
        if (kind == QLatin1String(passive))
            return false;
    return true;
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The room where the style draws a button's caption, or an empty rectangle for a button without one.
QRect buttonCaptionRoom(const QAbstractButton* button)
{
    // The option is filled as for painting the button, so the style returns the same content
    // rectangle it draws in.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const auto* push = qobject_cast<const QPushButton*>(button);
    // A default or auto-default push button may get a wider frame from the style, which shrinks
    // the room for its caption.
    if (push && (push->autoDefault() || push->isDefault()))
        option.features |= QStyleOptionButton::AutoDefaultButton;
    // buttonFault only calls this for push buttons, check boxes and radio buttons, so any button
    // that is not a push button or a check box is taken as a radio button here.
    const QStyle::SubElement element = push                                     ? QStyle::SE_PushButtonContents
                                       : qobject_cast<const QCheckBox*>(button) ? QStyle::SE_CheckBoxContents
                                                                                : QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

QString buttonFault(const QAbstractButton* button)
{
    // Buttons without text, and other kinds such as tool buttons, are not checked.
    if (button->text().isEmpty()
        || !(qobject_cast<const QPushButton*>(button) || qobject_cast<const QCheckBox*>(button)
             || qobject_cast<const QRadioButton*>(button)))
        return {};
    const QRect room = buttonCaptionRoom(button);
    // With TextShowMnemonic an ampersand is not measured, so "&Ok" needs the width of "Ok".
    QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull() && qobject_cast<const QPushButton*>(button))
        needed.rwidth() += button->iconSize().width() + 4;
    if (room.width() >= needed.width())
        return {};
    return QStringLiteral("%1 \"%2\": %3 of %4 pixels wide")
        .arg(name(button), button->text())
        .arg(room.width())
        .arg(needed.width());
}

QString labelFault(const QLabel* label)
{
    if (label->text().isEmpty() || label->inherits("ElidedLabel"))
        return {};
    if (label->wordWrap()) {
        // A wrapping label is judged by height: the height it needs at its present width, against
        // the height it has.
        const int needed = label->heightForWidth(label->width());
        if (needed <= label->height())
            return {};
        return QStringLiteral("%1 \"%2\": %3 of %4 pixels high")
            .arg(name(label), label->text())
            .arg(label->height())
            .arg(needed);
    }
    // A label that does not wrap is judged by width, with its size hint as the need.
    const QSize needed = label->sizeHint();
    if (needed.width() <= label->width())
        return {};
    return QStringLiteral("%1 \"%2\": %3 of %4 pixels wide")
        .arg(name(label), label->text())
        .arg(label->width())
        .arg(needed.width());
}

QString groupBoxFault(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    // Like the fields above, lineWidth and subControls shape the rectangle that the style returns
    // for the title.
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needed = box->fontMetrics().size(Qt::TextShowMnemonic, box->title()).width();
    // The title must lie wholly inside the box and also be as wide as its text.
    if (box->rect().contains(title) && title.width() >= needed)
        return {};
    return QStringLiteral("%1 \"%2\": title at %3..%4 in a box %5 pixels wide, %6 pixels needed")
        .arg(name(box), box->title())
        .arg(title.left())
        .arg(title.right())
        .arg(box->width())
        .arg(needed);
}

// The width a heading section needs to show its text whole.
int headingWidth(const QHeaderView* header, int section)
{
    // A WColumnHeadingEx reports its own need. Any other header asks the style for a section sized
    // for its text, given an empty contents size.
    if (const auto* heading = qobject_cast<const WColumnHeadingEx*>(header))
        return heading->NeededWidth(section);
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = header->model()->headerData(section, header->orientation()).toString();
    option.section = section;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
}

QStringList headingFaults(const QAbstractItemView* view)
{
    QStringList faults;
    const QHeaderView* header = nullptr;
    // Only tree views and tables have a header here. Other views, such as lists, give no faults.
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        header = tree->header();
    else if (const auto* table = qobject_cast<const QTableView*>(view))
        header = table->horizontalHeader();
    if (header == nullptr || header->isHidden() || header->model() == nullptr)
        return faults;
    // Hidden sections and sections without text are skipped.
    for (int section = 0; section < header->count(); ++section) {
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (header->isSectionHidden(section) || text.isEmpty())
            continue;
        const int needed = headingWidth(header, section);
        if (header->sectionSize(section) < needed)
            faults << QStringLiteral("%1 heading \"%2\": %3 of %4 pixels wide")
                          .arg(name(view), text)
                          .arg(header->sectionSize(section))
                          .arg(needed);
    }
    return faults;
}

// Shows each page of each tab control in turn and runs `check` on each state.
QStringList onEveryPage(QWidget* window, const std::function<QStringList(QWidget*)>& check)
{
    // The page shown when the window opened is checked once, unprefixed. Each other page's faults
    // get its tab text, such as "page \"Druck\": …".
    QStringList faults = check(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown)
                continue;
            tabs->setCurrentIndex(page);
            for (const QString& fault : check(window))
                faults << QStringLiteral("page \"%1\": %2").arg(tabs->tabText(page), fault);
        }
        // The opening page is restored for each tab control, so later checks and the least-size
        // pass start from the same state.
        tabs->setCurrentIndex(shown);
    }
    return faults;
}

}  // namespace

QStringList uncoveredControlFaults(QWidget* window)
{
    QStringList faults;
    for (QWidget* control : shownControls(window)) {
        if (!control->isEnabled() || !takesClicks(control))
            continue;
        // The centre is mapped into window coordinates because childAt takes a point in the window
        // and returns the topmost child there.
        const QPoint centre = control->mapTo(window, control->rect().center());
        QWidget* hit = window->childAt(centre);
        // A hit on a child of the control, such as a view's viewport, still counts as the control
        // taking the click.
        if (hit == control || control->isAncestorOf(hit))
            continue;
        // When childAt finds no widget at the point, the centre is reported as lying outside the
        // window.
        faults << (hit ? QStringLiteral("%1 is covered by %2 at its centre").arg(name(control), name(hit))
                       : QStringLiteral("%1 lies outside the window").arg(name(control)));
    }
    return faults;
}

QStringList captionFaults(QWidget* window)
{
    QStringList faults;
    // Item views can give one fault per heading, so they add a list, while the other kinds give at
    // most one line.
    for (QWidget* control : shownControls(window)) {
        QString fault;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            fault = buttonFault(button);
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            fault = labelFault(label);
        else if (const auto* box = qobject_cast<const QGroupBox*>(control))
            fault = groupBoxFault(box);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(control))
            faults << headingFaults(view);
        if (!fault.isEmpty())
            faults << fault;
        // Every shown control, with or without a caption, must lie wholly inside the window.
        const QRect inWindow(control->mapTo(window, QPoint()), control->size());
        if (!window->rect().contains(inWindow))
            faults << QStringLiteral("%1 reaches out of the window").arg(name(control));
    }
    const int titleWidth = TitleFit::neededWidth(window);
    if (titleWidth > window->width())
        faults << QStringLiteral("the title \"%1\" needs %2 pixels, the window is %3 wide")
                      .arg(window->windowTitle())
                      .arg(titleWidth)
                      .arg(window->width());
    return faults;
}

QStringList atTemplateAndLeastSize(QWidget* window, const std::function<QStringList(QWidget*)>& faults)
{
    QStringList found;
    for (const QString& fault : onEveryPage(window, faults))
        found << QStringLiteral("at %1: %2").arg(sizeText(window->size()), fault);
    // A minimum of 0x0 becomes 1x1, so the window is never resized to nothing.
    const QSize least = window->minimumSize().expandedTo(QSize(1, 1));
    // A window already at its least size is not checked twice, which would report each fault
    // twice.
    if (least == window->size())
        return found;
    window->resize(least);
    // A window on a real display takes its new size when the window system answers.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == least; }))
        << "the window stays at " << sizeText(window->size()).toStdString();
    // The size is read again after the wait, so a window that refused the resize is marked with
    // the size it really has.
    for (const QString& fault : onEveryPage(window, faults))
        found << QStringLiteral("at %1 (least): %2").arg(sizeText(window->size()), fault);
    return found;
}

}  // namespace windowchecks
