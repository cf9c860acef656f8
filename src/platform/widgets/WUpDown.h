#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The spin control beside a text box (its buddy): the arrows step the number in the buddy
// within the range, wrapping around when asked to; with arrow keys on, Up and Down in the buddy
// step too. The buddy shows plain digits, never grouped by thousands.
class WUpDown : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool wrap READ wrap WRITE setWrap)
    Q_PROPERTY(bool arrowKeys READ arrowKeys WRITE setArrowKeys)
public:
    explicit WUpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const { return m_buddy; }
    // `upper` may lie below `lower`; the up arrow then counts down, as on Windows.
    void setRange(qint64 lower, qint64 upper);
    void setPosition(qint64 position);
    qint64 position() const { return m_position; }

    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap) { m_wrap = wrap; }
    bool arrowKeys() const { return m_arrowKeys; }
    void setArrowKeys(bool arrowKeys) { m_arrowKeys = arrowKeys; }

    // One step up (+1) or down (-1), as an arrow click.
    void stepBy(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // `value` within the range, whichever way round it runs.
    qint64 bounded(qint64 value) const;
    void readBuddy();
    void writeBuddy();

    QLineEdit* m_buddy = nullptr;  // cleared when the buddy goes
    QToolButton* m_up;
    QToolButton* m_down;
    qint64 m_lower = 0;
    qint64 m_upper = 100;
    qint64 m_position = 0;
    bool m_wrap = false;
    bool m_arrowKeys = false;
};
