#include "platform/widgets/TitleFit.h"

#include "platform/widgets/WindowTemplate.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

namespace {

// The window manager's title bar holds the program icon and three buttons (minimise, maximise,
// close) beside the title, each about as wide as the bar is high, plus their gaps and the room
// around the title: a window manager cuts a title that has less (openbox's default theme needs
// about two line heights of it).
constexpr int kTitleBarButtons = 4;
constexpr int kLineHeightsPerButton = 3;
constexpr int kGapLineHeights = 2;

}  // namespace

TitleFit::TitleFit(QWidget* window) : QObject(window), window_(window) {}

void TitleFit::attach(QWidget* window)
{
    auto* fit = new TitleFit(window);
    window->installEventFilter(fit);
    fit->fit();
}

int TitleFit::neededWidth(const QWidget* window)
{
    const QString title = window->windowTitle();
    if (title.isEmpty())
        return 0;
    // Window managers draw titles in bold.
    QFont font = QGuiApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const int buttons = kTitleBarButtons * lineHeight * kLineHeightsPerButton / 2;
    return metrics.horizontalAdvance(title) + buttons + kGapLineHeights * lineHeight;
}

bool TitleFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::WindowTitleChange)
        fit();
    return QObject::eventFilter(watched, event);
}

void TitleFit::fit()
{
    const int needed = neededWidth(window_);
    const int growth = needed - window_->width();
    if (growth <= 0)
        return;
    const bool fixed = window_->minimumWidth() == window_->maximumWidth();
    if (fixed) {
        // Without resize shares the controls would stay at the left with an empty strip beside them.
        for (QWidget* control : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (WindowTemplate::controlId(control) != 0)
                control->move(control->x() + growth / 2, control->y());
        window_->setFixedWidth(needed);
    } else {
        window_->setMinimumWidth(qMax(window_->minimumWidth(), needed));
        window_->resize(needed, window_->height());
    }
    if (!window_->isVisible())
        WindowTemplate::centreOver(window_, window_->parentWidget());
}
