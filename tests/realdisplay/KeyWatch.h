#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>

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
