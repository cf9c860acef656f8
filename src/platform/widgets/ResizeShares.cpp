/*
 * Lays out a container's descendant widgets by percentages read from their "resizeShares"
 * property. The constructor takes each such widget's present geometry and the container's present
 * size as that widget's base and installs itself as the container's event filter. Every resize
 * then runs layOut, which recomputes each geometry from its base with scaled. geometryAt and
 * leastSize use the same rule to look at other sizes without moving anything, and rebase replaces
 * one control's base.
 */
#include "platform/widgets/ResizeShares.h"

#include <QResizeEvent>
#include <QStringList>

namespace {

// share% of delta, cut toward zero: the same amount either way, so a round trip is exact.
int part(int delta, int share)
{
    // Example: part(-7, 50) is -3 and part(7, 50) is 3.
    return delta * share / 100;
}

}  // namespace

ResizeShares* ResizeShares::attach(QWidget* container)
{
    return new ResizeShares(container);
}

ResizeShares::ResizeShares(QWidget* container)
    : QObject(container),
      container_(container),
      laidOutSize_(container->size())
{
    for (QWidget* widget : container->findChildren<QWidget*>()) {
        // A widget whose property is missing or has other than four comma-separated parts is
        // skipped; a part that is not a number reads as 0.
        const QStringList parts = widget->property(property).toString().split(QLatin1Char(','));
        if (parts.size() != 4)
            continue;
        Control control;
        control.widget = widget;
        for (int i = 0; i < 4; ++i)
            control.shares[i] = parts[i].trimmed().toInt();
        control.base = widget->geometry();
        control.baseSize = laidOutSize_;
        controls_.push_back(control);
    }
    container->installEventFilter(this);
}

const ResizeShares::Control* ResizeShares::find(const QWidget* control) const
{
    for (const Control& c : controls_)
        if (c.widget == control)
            return &c;
    return nullptr;
}

// Always computed from the base, never from the last layout: base x 10 at width 200 with share 50
// gives 40 at width 260 and 10 again at 200.
QRect ResizeShares::scaled(const Control& control, QSize size)
{
    const int dx = size.width() - control.baseSize.width();
    const int dy = size.height() - control.baseSize.height();
    const QRect& b = control.base;
    return {b.x() + part(dx, control.shares[0]), b.y() + part(dy, control.shares[1]),
            b.width() + part(dx, control.shares[2]), b.height() + part(dy, control.shares[3])};
}

void ResizeShares::layOut(QSize size)
{
    laidOutSize_ = size;
    for (const Control& control : controls_)
        if (control.widget)
            control.widget->setGeometry(scaled(control, size));
    emit laidOut(size);
}

QRect ResizeShares::geometryAt(const QWidget* control, QSize size) const
{
    const Control* c = find(control);
    return c ? scaled(*c, size) : control->geometry();
}

QSize ResizeShares::leastSize(const QWidget* container, QSize wished)
{
    // Finds the object made by attach, which is a direct QObject child of the container.
    const auto* shares = container->findChild<ResizeShares*>(QString(), Qt::FindDirectChildrenOnly);
    if (shares == nullptr)
        return wished;
    const QSize present = shares->laidOutSize_;
    // Searches between the wished size, clamped to the last laid-out one, and that size.
    QSize least = wished.boundedTo(present);
    // First the width alone at the present height, then the height alone at the present width,
    // then both together one pixel at a time until the controls stay apart or the present size is
    // reached.
    while (least.width() < present.width() && !shares->keepsControlsApart({least.width(), present.height()}))
        least.rwidth()++;
    while (least.height() < present.height() && !shares->keepsControlsApart({present.width(), least.height()}))
        least.rheight()++;
    while (least != present && !shares->keepsControlsApart(least))
        least = least.grownBy({0, 0, 1, 1}).boundedTo(present);
    return least;
}

bool ResizeShares::keepsControlsApart(QSize size) const
{
    const QRect inside(QPoint(), size);
    for (auto one = controls_.begin(); one != controls_.end(); ++one) {
        if (!one->widget)
            continue;
        const QRect place = scaled(*one, size);
        // Only controls placed directly in the container must stay inside it.
        if (one->widget->parentWidget() == container_ && !inside.contains(place))
            return false;
        for (auto other = std::next(one); other != controls_.end(); ++other) {
            const bool siblings = other->widget && other->widget->parentWidget() == one->widget->parentWidget();
            // Only siblings that do not overlap now are checked, judged by their current geometry.
            if (siblings && !other->widget->geometry().intersects(one->widget->geometry())
                && scaled(*other, size).intersects(place))
                return false;
        }
    }
    return true;
}

void ResizeShares::rebase(const QWidget* control, const QRect& geometry, QSize size)
{
    for (Control& c : controls_)
        if (c.widget == control) {
            c.base = geometry;
            c.baseSize = size;
        }
}

bool ResizeShares::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize)
        layOut(static_cast<QResizeEvent*>(event)->size());
    // Returning false lets the resize reach the container as well.
    return false;
}
