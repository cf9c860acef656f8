#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace realinput {

// Runs `act` on the first window that `matches`, once, as it is shown: a widget hears of its show
// before its native window is mapped, so the program has decided how to show it and the window system
// has not seen it yet.
class AsAWindowIsShown : public QObject
{
public:
    AsAWindowIsShown(std::function<bool(QObject*)> matches, std::function<void(QWidget*)> act)
        : matches_(std::move(matches)),
          act_(std::move(act))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (act_ && event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow() && matches_(watched))
            std::exchange(act_, nullptr)(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QObject*)> matches_;
    std::function<void(QWidget*)> act_;
};

}  // namespace realinput
