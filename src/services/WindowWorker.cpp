#include "services/WindowWorker.h"

#include "platform/ProgressSink.h"
#include "platform/widgets/WorkEndWhileAway.h"

#include <QAbstractButton>
#include <QProgressBar>
#include <QWidget>

namespace {

WindowWorker::Gate& gate()
{
    static WindowWorker::Gate instance;
    return instance;
}

// The window's bar, on the user-interface thread; the text stands in the bar.
class BarSink : public ProgressSink
{
public:
    explicit BarSink(QProgressBar* bar) : bar_(bar) {}
    void setRange(int minimum, int maximum) override
    {
        if (bar_)
            bar_->setRange(minimum, qMax(minimum, maximum));
    }
    void setPosition(int position) override
    {
        if (bar_)
            bar_->setValue(position);
    }
    void setText(const QString& text) override
    {
        if (!bar_)
            return;
        // The bar's format reads "%" as a placeholder; without a text the bar shows its percentage.
        QString format = text;
        bar_->setFormat(text.isEmpty() ? QStringLiteral("%p%")
                                       : format.replace(QLatin1Char('%'), QStringLiteral("%%")));
        bar_->setTextVisible(true);
    }

private:
    QPointer<QProgressBar> bar_;
};

}  // namespace

WindowWorker::Gate WindowWorker::SetGate(Gate next)
{
    Gate previous = std::move(gate());
    gate() = std::move(next);
    return previous;
}

void WindowWorker::SetWindow(QWidget* window, QProgressBar* bar, QAbstractButton* stopButton)
{
    window_ = window;
    bar_ = bar;
    stopButton_ = stopButton;
}

void WindowWorker::HoldInput(bool hold)
{
    if (!hold) {
        // Each control gets back its own state: some stand disabled on purpose.
        for (const auto& [control, enabled] : std::as_const(held_))
            if (control)
                control->setEnabled(enabled);
        held_.clear();
        GiveBackFocus();
        return;
    }
    if (!window_)
        return;
    focus_ = window_->focusWidget();
    for (QWidget* control : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The bar and the stop button may stand inside a frame of their own (a status bar).
        const auto holds = [control](QWidget* kept) {
            return kept && (control == kept || control->isAncestorOf(kept));
        };
        if (control->isWindow() || holds(bar_) || holds(stopButton_))
            continue;
        held_.append({control, control->isEnabled()});
        control->setEnabled(false);
    }
}

void WindowWorker::GiveBackFocus()
{
    // A disabled control hands the keyboard to the next one, disabled too, and a window shown while
    // it builds finds no control to give it to: without this the window takes no keys after its build.
    if (focus_ && focus_->isEnabled() && focus_->window() == window_) {
        focus_->setFocus(Qt::OtherFocusReason);
    } else if (window_ && !window_->focusWidget()) {
        for (QWidget* next = window_->nextInFocusChain(); next && next != window_; next = next->nextInFocusChain())
            if (next->isEnabled() && next->isVisibleTo(window_) && (next->focusPolicy() & Qt::TabFocus)) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
    }
    focus_.clear();
}

void WindowWorker::Run(const Body& body)
{
    BarSink barSink(bar_);
    barSink.setText(QString());
    if (bar_)
        bar_->show();
    busy_ = true;
    ++running_;
    stop_.store(false, std::memory_order_relaxed);
    HoldInput(true);
    const Gate held = gate();
    thread_.RunReporting(
        [&](ProgressSink& progress) {
            if (held)
                held();
            body(progress);
        },
        barSink);
    HoldInput(false);
    WorkEndWhileAway::Note();
    --running_;
    busy_ = false;
    barSink.setText(QString());
    if (bar_)
        bar_->hide();
}
