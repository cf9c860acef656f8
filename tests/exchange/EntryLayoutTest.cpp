/*
 * Tests EntryLayout, which appends one entry as a heading, captions and contents to a
 * QTextDocument through a cursor, and also tests BlankLineCounts' setting string. laidOut lays out
 * one entry and returns plain text with CR LF line ends, so the expectations read like a text
 * export file. options builds Options with every section off except those listed. The cases vary
 * the scheme (Export or Print), the four blank-line counts and the sections. They show how the
 * counts shape the gaps, and how each scheme formats references and links.
 */
#include "exchange/EntryLayout.h"

#include "platform/RichEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using Scheme = EntryLayout::Scheme;

SDaten entry(const QString& title, const QString& text, const QString& author)
{
    SDaten e;
    e[SDaten::Title] = title;
    e[SDaten::Text] = text;
    e[SDaten::Author] = author;
    return e;
}

// The laid-out text with CR LF line ends, as a text file holds it.
QString laidOut(const SDaten& e, const EntryLayout::Options& options, long number = 12)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    EntryLayout::AppendEntry(cursor, EntryLayout::Heading(number, e), e, options);
    // Qt separates lines with "\n"; turning them into CR LF lets the expected strings match the
    // exported bytes.
    return RichEdit::plainText(document).replace(u'\n', QStringLiteral("\r\n"));
}

EntryLayout::Options options(Scheme scheme, BlankLineCounts counts, std::initializer_list<EntryLayout::Section> on)
{
    EntryLayout::Options o;
    o.scheme = scheme;
    o.counts = counts;
    // Every section is switched off first, so only the sections given in `on` appear, whatever
    // Options holds by default.
    std::fill(std::begin(o.sections), std::end(o.sections), false);
    for (EntryLayout::Section s : on)
        o.sections[s] = true;
    return o;
}

TEST(EntryLayoutTest, EntriesAreLaidOutByTheCounts)
{
    using S = EntryLayout::Section;
    SDaten full = entry("Test", "Hallo", "Meier");
    // The stored references are shown plus one ("0 4  9" gives 1, 5, 10). The double blank adds no
    // empty item.
    full[SDaten::References] = "0 4  9";
    full[SDaten::Attachments] = "a.doc;http://x.de;https://y.de";
    full[SDaten::Keywords] = "k1,k2";
    SDaten untitled = entry("", "Zeile 1\r\nZeile 2", "");
    // Tab, vertical tab, form feed, CR and LF part references as blanks do; other white space
    // is part of an item, whose number then ends before it.
    SDaten spaced = full;
    spaced[SDaten::References] = QString::fromUtf16(u"\t0\v4\f9\r\n1 x\u00A05 7\u20038 ");
    struct Case {
        const char* name;
        SDaten e;
        EntryLayout::Options options;
        QString expected;
    };
    const Case cases[] = {
        {"export default", full, options(Scheme::Export, {2, 1, 2, 3}, {S::Text, S::Author}),
         "Eintrag 12: Test\r\n\r\nAnmerkung/Text:\r\nHallo\r\n\r\nAutor/Quelle:\r\nMeier"},
        {"afterCaption 0 puts a blank", full, options(Scheme::Export, {2, 0, 2, 3}, {S::Text}),
         "Eintrag 12: Test\r\n\r\nAnmerkung/Text: Hallo"},
        {"export references joined by ;", full, options(Scheme::Export, {1, 0, 1, 3}, {S::References}),
         "Eintrag 12: Test\r\nVerweise: 1;5;10"},
        {"print references joined by comma", full, options(Scheme::Print, {1, 0, 1, 3}, {S::References}),
         "Eintrag 12: Test\r\nVerweise: 1, 5, 10"},
        {"references parted by ASCII white space", spaced, options(Scheme::Export, {1, 0, 1, 3}, {S::References}),
         "Eintrag 12: Test\r\nVerweise: 1;5;10;2;1;8"},
        {"export web is http only", full, options(Scheme::Export, {1, 0, 1, 3}, {S::WebLinks, S::FileLinks}),
         "Eintrag 12: Test\r\nVerknüpfungen (Web): http://x.de\r\n\r\nVerknüpfungen (Datenträger): "
         "a.doc\r\nhttps://y.de\r\n"},
        {"print web takes https too", full, options(Scheme::Print, {1, 0, 1, 3}, {S::WebLinks, S::FileLinks}),
         "Eintrag 12: Test\r\nVerknüpfungen (Web): http://x.de\r\nhttps://y.de\r\n\r\nVerknüpfungen (Datenträger): "
         "a.doc\r\n"},
        {"export: the first written part follows afterHeading", full,
         options(Scheme::Export, {3, 1, 1, 3}, {S::Author, S::Keywords}),
         "Eintrag 12: Test\r\n\r\n\r\nAutor/Quelle:\r\nMeier\r\nStichworte/Suchbegriffe:\r\nk1,k2"},
        {"print: only the text part follows afterHeading", full,
         options(Scheme::Print, {3, 1, 1, 3}, {S::Author, S::Keywords}),
         "Eintrag 12: Test\r\nAutor/Quelle:\r\nMeier\r\nStichworte/Suchbegriffe:\r\nk1,k2"},
        {"empty parts and no title", untitled, options(Scheme::Print, {1, 1, 1, 2}, {S::Text, S::Author, S::Remark}),
         "Eintrag 12:\r\nAnmerkung/Text:\r\nZeile 1\r\nZeile 2"},
        {"the example of the counts 1 0 1 2", entry("T", "x", "y"), options(Scheme::Print, {1, 0, 1, 2}, {S::Text, S::Author}),
         "Eintrag 12: T\r\nAnmerkung/Text: x\r\nAutor/Quelle: y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(laidOut(c.e, c.options), c.expected) << c.name;

    EntryLayout::Options continuous = options(Scheme::Export, {2, 1, 2, 3}, {S::Remark});
    continuous.continuous = true;
    // full has no remark, so only the heading is written, followed by the blank lines between
    // entries.
    EXPECT_EQ(laidOut(full, continuous), "Eintrag 12: Test\r\n\r\n\r\n") << "heading only, then betweenEntries";
}

TEST(EntryLayoutTest, HeadingBoldUnderlinedCaptionUnderlinedContentPlain)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // A ready-made heading string works as well as EntryLayout::Heading's result.
    EntryLayout::AppendEntry(cursor, "Eintrag 1:", entry("", "Hallo", ""),
                             options(Scheme::Print, {1, 0, 1, 1}, {EntryLayout::Text}));
    const auto formatAt = [&](int position) {
        QTextCursor at(&document);
        // charFormat gives the format of the character before the cursor, hence position + 1.
        at.setPosition(position + 1);
        return at.charFormat();
    };
    EXPECT_TRUE(formatAt(0).fontWeight() >= QFont::Bold);
    EXPECT_TRUE(formatAt(0).fontUnderline());
    // With afterHeading 1 in the Print scheme the caption follows on the very next line, as the "1
    // 0 1 2" example shows.
    const int caption = int(QStringLiteral("Eintrag 1:\n").size());
    EXPECT_FALSE(formatAt(caption).fontWeight() >= QFont::Bold);
    EXPECT_TRUE(formatAt(caption).fontUnderline());
    // afterCaption 0 puts the content on the caption's line after one blank, so it starts after
    // "Anmerkung/Text: ".
    const int content = caption + int(QStringLiteral("Anmerkung/Text: ").size());
    EXPECT_FALSE(formatAt(content).fontUnderline());
    EXPECT_FALSE(formatAt(content).fontWeight() >= QFont::Bold);
}

TEST(EntryLayoutTest, PreviewHasNoColonsAndTwoSamples)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    EntryLayout::AppendPreview(cursor, {1, 0, 1, 1});
    const QStringList lines = RichEdit::plainText(document).split(u'\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Eintrag X");
    EXPECT_TRUE(lines[1].startsWith("Anmerkung/Text Lorem ipsum"));
    EXPECT_TRUE(lines[2].startsWith("Autor/Quelle "));
    EXPECT_EQ(lines[3], "Eintrag X");
    EXPECT_EQ(lines[6], "");
}

TEST(BlankLineCountsTest, SettingValuesOutsideTheirRangesBecomeDefaults)
{
    EXPECT_EQ(BlankLineCounts::FromSetting("2 1 2 3"), (BlankLineCounts{2, 1, 2, 3}));
    EXPECT_EQ(BlankLineCounts::FromSetting("9 5 10 30"), (BlankLineCounts{9, 5, 10, 30}));
    // Each value outside its range falls back to its own default. 9, 5, 10 and 30 are still
    // accepted, while 0, 6, 11 and 31 are not.
    EXPECT_EQ(BlankLineCounts::FromSetting("0 6 11 31"), (BlankLineCounts{2, 1, 2, 3}));
    // Missing values take their defaults. 0 is accepted for the second count.
    EXPECT_EQ(BlankLineCounts::FromSetting("3 0"), (BlankLineCounts{3, 0, 2, 3}));
    EXPECT_EQ((BlankLineCounts{4, 0, 1, 7}).ToSetting(), "4 0 1 7");
}

}  // namespace
