#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWindow>

#include <functional>
#include <utility>

// The key events of one key as the windows get them from the display, before anything else sees
// them: how often it repeated, and whether it was let go.
class KeyWatch : public QObject
{
public:
    // The key of an xdotool chord: "Return", "Escape" or a letter with its modifiers ("alt+o").
    explicit KeyWatch(const QString& chord) : key_(keyOf(chord)) { qApp->installEventFilter(this); }

    int repeats() const { return repeats_; }
    bool released() const { return released_; }
    void restart() { repeats_ = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != key_)
            return false;
        if (event->type() == QEvent::KeyPress && key->isAutoRepeat())
            ++repeats_;
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
            released_ = true;
        return false;
    }

private:
    static int keyOf(const QString& chord)
    {
        if (chord == u"Return")
            return Qt::Key_Return;
        if (chord == u"Escape")
            return Qt::Key_Escape;
        return Qt::Key_A + (chord.back().unicode() - u'a');
    }

    int key_;
    int repeats_ = 0;
    bool released_ = false;
};

// The key presses that reach `window` (its own native window) and that `counts` picks, with the last
// one's key code and time.
class PressesIn : public QObject
{
public:
    PressesIn(QWindow* window, std::function<bool(const QKeyEvent&)> counts)
        : window_(window),
          counts_(std::move(counts))
    {
        qApp->installEventFilter(this);
    }
    int count() const { return count_; }
    quint32 keyCode() const { return keyCode_; }
    quint64 time() const { return time_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (counts_(*key)) {
            ++count_;
            keyCode_ = key->nativeScanCode();
            time_ = key->timestamp();
        }
        return false;
    }

private:
    QWindow* window_;
    std::function<bool(const QKeyEvent&)> counts_;
    int count_ = 0;
    quint32 keyCode_ = 0;
    quint64 time_ = 0;
};
