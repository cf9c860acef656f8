#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

// Counts the keys that reach any window of ours while it lives.
class KeysReachingUs : public QObject
{
public:
    KeysReachingUs() { qApp->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWindowType())
            ++count_;
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};
