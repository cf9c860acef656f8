/*
 * Draws a one-line label's text itself, shortened with the elide mode to the width inside its
 * margins, and offers the whole text as a tool tip only while part of it is cut. shownText() picks
 * the case: a single part, or a text that no longer matches the joined parts, is elided as one
 * string, while joined parts too wide together are shortened each on its own by shownParts().
 * paintEvent() and the tool tip both ask shownText() anew, so only the mode and the parts are
 * kept.
 */
#include "controls/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

const QString kPartSeparator = QStringLiteral(" ");

}  // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    elideMode_ = mode;
    update();
}

void ElidedLabel::setTextParts(const QStringList& parts)
{
    parts_ = parts;
    setText(parts.join(kPartSeparator));
    update();
}

QRect ElidedLabel::textArea() const
{
    // The same area paintEvent() draws into, so the width measured here is the width the text
    // gets.
    return contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
}

QString ElidedLabel::shownText() const
{
    const int width = textArea().width();
    const QString whole = text();
    // Parts set before a plain setText() no longer describe the text.
    if (parts_.size() < 2 || parts_.join(kPartSeparator) != whole)
        return fontMetrics().elidedText(whole, elideMode_, width);
    // Parts that fit together are shown unchanged, with no share worked out.
    if (fontMetrics().horizontalAdvance(whole) <= width)
        return whole;
    return shownParts(width);
}

QString ElidedLabel::shownParts(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const qsizetype count = parts_.size();
    QList<int> needed;
    for (const QString& part : parts_)
        needed.append(metrics.horizontalAdvance(part));
    // The parts that fit into an even share keep their width; the others share what is left evenly.
    QList<bool> whole(count, false);
    // Example: width 100, separator 4, parts needing 20, 50 and 80 leave 92; the first round's
    // share is 30, so the first part stays whole and 72 remain; the next share is 36, which
    // neither other part fits, so both are elided to 36.
    int left = width - int(count - 1) * metrics.horizontalAdvance(kPartSeparator);
    for (bool found = true; found;) {
        found = false;
        const qsizetype sharing = std::count(whole.cbegin(), whole.cend(), false);
        if (sharing == 0)
            break;
        // qMax keeps the share at zero when the separators alone are wider than the label.
        const int share = qMax(0, left) / int(sharing);
        for (qsizetype i = 0; i < count; ++i) {
            if (!whole[i] && needed[i] <= share) {
                whole[i] = true;
                left -= needed[i];
                found = true;
            }
        }
    }
    const qsizetype sharing = std::count(whole.cbegin(), whole.cend(), false);
    // With every part whole nothing is elided, and zero avoids a division by zero.
    const int share = sharing == 0 ? 0 : qMax(0, left) / int(sharing);
    QStringList shown;
    for (qsizetype i = 0; i < count; ++i)
        shown.append(whole[i] ? parts_[i] : metrics.elidedText(parts_[i], elideMode_, share));
    return shown.join(kPartSeparator);
}

bool ElidedLabel::event(QEvent* event)
{
    // The tool tip is asked for when it is due, so it always matches the text and the width.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (isElided())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // Returning true consumes the event, so QLabel shows no tool tip of its own.
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(textArea(), int(alignment()) | Qt::TextSingleLine, shownText());
}
