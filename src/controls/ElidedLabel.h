#pragma once

#include <QLabel>

// A one-line label that shows what fits of its text, with "…" where text is left out (at the end,
// or in the middle where the end of the text matters as much as its start), and then offers the
// whole text as its tool tip. text() is always the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return elideMode_; }

    // The text as it is shown at the label's present width.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;

    Qt::TextElideMode elideMode_ = Qt::ElideRight;
};
