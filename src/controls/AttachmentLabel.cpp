/*
 * Underlines, enables and gives the hand cursor to the label only when attachments exist.
 */
#include "controls/AttachmentLabel.h"

#include <QLabel>

void AttachmentLabel::Show(QLabel* label, bool hasAttachments)
{
    QFont font = label->font();
    font.setUnderline(hasAttachments);
    label->setFont(font);
    label->setCursor(hasAttachments ? Qt::PointingHandCursor : Qt::ArrowCursor);
    label->setEnabled(hasAttachments);
}
