/*
 * Asks through MessageBox whether to replace a file, with No as the default, so only an explicit
 * Yes allows it.
 */
#include "platform/widgets/OverwriteQuestion.h"

#include "platform/widgets/MessageBox.h"

const QString& OverwriteQuestion::Text()
{
    static const QString text =
        QStringLiteral("Die Datei existiert bereits!\n\n\rSoll die vorhandene Datei überschrieben werden?");
    return text;
}

bool OverwriteQuestion::Allows(QWidget* parent, const QString& title, const QString& text)
{
    return MessageBox::yesNo(parent, title, text, MessageBox::Answer::No) == MessageBox::Answer::Yes;
}
