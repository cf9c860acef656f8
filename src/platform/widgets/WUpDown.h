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
    QLineEdit* buddy() const { return buddy_; }
    // `upper` may lie below `lower`; the up arrow then counts down, as on Windows.
    void setRange(qint64 lower, qint64 upper);
    void setPosition(qint64 position);
    qint64 position() const { return position_; }
    qint64 highest() const { return qMax(lower_, upper_); }

    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }
    bool arrowKeys() const { return arrowKeys_; }
    void setArrowKeys(bool arrowKeys) { arrowKeys_ = arrowKeys; }

    // One step up (+1) or down (-1), as an arrow click.
    void stepBy(int steps);

signals:
    // Before a step is applied, with the position it starts from: a handler may move this
    // control (the step then starts from the new position) or its partners.
    void aboutToStep(qint64 position, int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // `value` within the range, whichever way round it runs.
    qint64 bounded(qint64 value) const;
    void readBuddy();
    void writeBuddy();

    QLineEdit* buddy_ = nullptr;  // cleared when the buddy goes
    QToolButton* up_;
    QToolButton* down_;
    qint64 lower_ = 0;
    qint64 upper_ = 100;
    qint64 position_ = 0;
    bool wrap_ = false;
    bool arrowKeys_ = false;
};
