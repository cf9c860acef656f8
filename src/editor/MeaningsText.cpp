/*
 * Turns a foreign word's meanings into display text. Lookup splits the list's answer at "~",
 * Numbered numbers the ";"-separated meanings, and Show puts the result in an information box.
 */
#include "editor/MeaningsText.h"

#include "editor/WFremd.h"
#include "platform/widgets/MessageBox.h"

WArray<WString> MeaningsText::Lookup(const WFremd& fremd, const WString& selection)
{
    if (selection.isEmpty())
        return {};
    return fremd.FindTranslation(selection).Split(u"~");
}

QString MeaningsText::Numbered(const WString& meanings)
{
    const WArray<WString> parts = meanings.Split(u";");
    if (parts.size() <= 1)
        return meanings;
    QString text;
    for (qsizetype i = 0; i < parts.size(); ++i)
        text += QStringLiteral("%1.) ").arg(i + 1) + parts[i].Trim() + QStringLiteral("\r\n\r\n");
    return text;
}

void MeaningsText::Show(QWidget* parent, const WString& word, const WString& meanings)
{
    MessageBox::information(parent, word, Numbered(meanings));
}
