/*
 * Exercises RichEdit on a QTextDocument it is given. It covers searching with A-Z-only case
 * folding and whole words, selecting by character positions, replacing the selection, and setting
 * character and paragraph formats. charFormatAt reads back the format at one position. The last
 * test makes the same calls on a worker thread.
 */
#include "platform/RichEdit.h"

#include "support/CharFormatAt.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QThread>

namespace {

struct FindCase {
    const char16_t* text;
    const char16_t* needle;
    qsizetype from;
    qsizetype to;
    int flags;
    qsizetype expected;
};

TEST(RichEditTest, FindFoldsOnlyAToZAndKeepsToTheRange)
{
    using R = RichEdit;
    // A from or to of -1 means the end, and values out of range are clamped: -5 to 99 on "abc"
    // still finds "c" at 2. A match must also end by to. WholeWord counts the underscore as part
    // of a word, so of "Wortschatz", "Wort_x" and "(Wort)" only the last, at 19, is whole.
    const FindCase cases[] = {
        {u"Äpfel und äpfel", u"äpfel", 0, -1, 0, 10},  // umlauts must match exactly
        {u"Äpfel und ÄPFEL", u"äPFEL", 0, -1, 0, -1},
        {u"Äpfel und ÄPFEL", u"ÄPFEL", 0, -1, 0, 0},  // A-Z fold
        {u"Äpfel und ÄPFEL", u"ÄPFEL", 0, -1, R::MatchCase, 10},
        {u"abc abc", u"abc", 1, -1, 0, 4},
        {u"abc abc", u"abc", 1, 6, 0, -1},  // the match must end inside
        {u"abc abc", u"abc", 1, 7, 0, 4},
        {u"Wortschatz Wort_x (Wort)", u"wort", 0, -1, R::WholeWord, 19},
        {u"Wortschatz Wort_x (Wort)", u"wort", 0, -1, R::WholeWord | R::MatchCase, -1},
        {u"Ende.\nAnfang", u".\nA", 0, -1, 0, 4},                // paragraph breaks match "\n"
        {u"eins\nWort\nWort", u"wort", 5, -1, R::WholeWord, 5},  // paragraph edges end words
        {u"eins\nWort\nWort", u"wort", 6, -1, R::WholeWord, 10},
        {u"eins\nWort\nWort", u"wort", 6, 13, 0, -1},
        {u"abc", u"", 0, -1, 0, -1},
        {u"abc", u"c", -5, 99, 0, 2},
    };
    for (const FindCase& c : cases) {
        QTextDocument document;
        document.setPlainText(QString::fromUtf16(c.text));
        EXPECT_EQ(RichEdit(document).find(QString::fromUtf16(c.needle), c.from, c.to, c.flags), c.expected)
            << QString::fromUtf16(c.text).toStdString() << " / " << QString::fromUtf16(c.needle).toStdString();
    }
}

TEST(RichEditTest, SelectAndReplace)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("Eins\nZwei"));
    RichEdit edit(document);
    // 9 is four letters, one paragraph break and four letters.
    EXPECT_EQ(edit.length(), 9);

    edit.select(2, 6);
    EXPECT_EQ(edit.selectedText(), u"ns\nZ");
    edit.select(5, -1);
    EXPECT_EQ(edit.selectedText(), u"Zwei");
    edit.select(7, 99);
    EXPECT_EQ(edit.selectedText(), u"ei");
    // A backwards range selects the same text, but the cursor ends at the from end, position 1.
    edit.select(4, 1);
    EXPECT_EQ(edit.selectedText(), u"ins");
    EXPECT_EQ(edit.cursor().position(), 1);
    // A start before the document selects nothing.
    edit.select(-1, 3);
    EXPECT_EQ(edit.selectedText(), u"");

    edit.select(0, 4);
    edit.replaceSelection(QStringLiteral("Drei\nVier"));
    EXPECT_EQ(RichEdit::plainText(document), u"Drei\nVier\nZwei");
    EXPECT_EQ(document.blockCount(), 3);
    // The line break in the new text became a paragraph of its own, and the cursor stops after the
    // inserted text: 4 + 1 + 4 = 9.
    EXPECT_EQ(edit.cursor().position(), 9);
}

TEST(RichEditTest, CharacterFormatsChangeOnlyTheirOwnAttribute)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("abcdef"));
    RichEdit edit(document);
    edit.select(1, 4);
    edit.setBold(true);
    edit.select(2, 5);
    edit.setColor(Qt::red);
    edit.setItalic(true);
    edit.setUnderline(true);
    edit.setStrikeOut(true);
    edit.setFont(QStringLiteral("Arial"), 14);

    EXPECT_NE(charFormatAt(document, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(charFormatAt(document, 1).fontWeight(), QFont::Bold);
    EXPECT_FALSE(charFormatAt(document, 1).fontItalic());
    // Position 3, the d, lies in both the bold range 1 to 4 and the later range 2 to 5, so it
    // carries every attribute. Position 4 has only the later ones.
    const QTextCharFormat both = charFormatAt(document, 3);
    EXPECT_EQ(both.fontWeight(), QFont::Bold);
    EXPECT_TRUE(both.fontItalic());
    EXPECT_TRUE(both.fontUnderline());
    EXPECT_TRUE(both.fontStrikeOut());
    EXPECT_EQ(both.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(both.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(both.fontPointSize(), 14);
    EXPECT_NE(charFormatAt(document, 4).fontWeight(), QFont::Bold);
    EXPECT_FALSE(charFormatAt(document, 5).hasProperty(QTextFormat::ForegroundBrush));

    // An empty face or a size of 0 leaves that part as it was.
    edit.setFont(QString(), 0);
    EXPECT_EQ(charFormatAt(document, 3).fontPointSize(), 14);
    EXPECT_EQ(charFormatAt(document, 3).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
}

TEST(RichEditTest, ParagraphFormatsCoverTheTouchedParagraphs)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("eins\nzwei\ndrei\nvier"));
    RichEdit edit(document);
    // Positions 2 to 7 touch eins and zwei, and 10 to 16 touch drei and vier, so whole paragraphs
    // change even when the range starts or ends inside one.
    edit.select(2, 7);
    edit.setCentred();
    edit.select(10, 16);
    edit.setBullets(28, 216);

    const QTextBlock first = document.begin();
    const QTextBlock second = first.next();
    const QTextBlock third = second.next();
    const QTextBlock fourth = third.next();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(second.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(third.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(first.textList(), nullptr);
    ASSERT_NE(third.textList(), nullptr);
    EXPECT_EQ(third.textList(), fourth.textList());
    EXPECT_EQ(third.textList()->format().style(), QTextListFormat::ListDisc);
    // The expected 244 twips is 28 plus 216.
    EXPECT_DOUBLE_EQ(third.blockFormat().leftMargin() * RichEdit::TwipsPerUnit, 244);
}

TEST(RichEditTest, RunsOnAWorkerThread)
{
    QString found;
    QThread* worker = QThread::create([&found] {
        QTextDocument document;
        document.setPlainText(QStringLiteral("vorher <f>fett</f> nachher"));
        RichEdit edit(document);
        // find folds A-Z case, so "<F>" finds "<f>" at 7. Those three characters are removed, and
        // the next four, "fett", are made bold.
        const qsizetype start = edit.find(u"<F>", 0);
        edit.select(start, start + 3);
        edit.replaceSelection(QString());
        edit.select(start, start + 4);
        edit.setBold(true);
        found = RichEdit::plainText(document);
    });
    worker->start();
    // The wait is bounded, so a stuck worker fails the test instead of hanging it.
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    EXPECT_EQ(found, u"vorher fett</f> nachher");
}

}  // namespace
