#pragma once

#include <QLabel>
#include <QStringList>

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

    // Texts that stand side by side, separated by a blank, and are each shortened on their own when
    // they do not fit together: the start of one is never cut away with the end of another. A part
    // that fits into an even share of the width stays whole and leaves the rest to the others.
    // text() is the parts joined; a later setText() shows its text as one.
    void setTextParts(const QStringList& parts);

    // The text as it is shown at the label's present width.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
    QString shownParts(int width) const;

    Qt::TextElideMode elideMode_ = Qt::ElideRight;
    QStringList parts_;
};
