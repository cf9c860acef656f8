/*
 * Checks FormLitListe, which turns one field of the card index into a text. Each value appears
 * once, sorted, followed by an empty line, with CRLF line ends, and the text is saved to a file in
 * Windows-1252. Mode 2 keeps only the values in a list given to SetAuthorList, compared with
 * letter case. shownText opens the window once and reads the text it shows.
 */
#include "lists/FormLitListe.h"

#include "ListTestSupport.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/FileBytes.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using liststest::cardIndexWith;
using liststest::OutputDialogs;
using liststest::whenUp;

// The text the window shows while it is open; it closes then.
QString shownText(FormLitListe& list)
{
    QString shown;
    // Reads the text and closes the window, which ends Create.
    whenUp<FormLitListe>([&shown](FormLitListe* window) {
        shown = window->LiteratureText();
        window->close();
    });
    (void)list.Create(nullptr);  // nothing is handed back
    return shown;
}

TEST(FormLitListeTest, EachValueOnceSortedAndFollowedByAnEmptyLine)
{
    // "a" falls together with "A" and "" is dropped, so five values give A, B and C.
    auto data = cardIndexWith(SDaten::Author, {"C", "A", "", "B", "a"});
    FormLitListe list;
    list.SetData(data.get(), 1, QString());
    EXPECT_EQ(shownText(list), QStringLiteral("A\r\n\r\nB\r\n\r\nC\r\n\r\n"));
}

TEST(FormLitListeTest, SavesTheTextAsWindows1252WithCrLf)
{
    auto data = cardIndexWith(SDaten::Author, {"Müller", "Adler"});
    FormLitListe list;
    list.SetData(data.get(), 1, QString());
    QTemporaryDir dir;
    OutputDialogs dialogs;
    MessageBoxHook boxes;
    // File type 1 is text; ".txt" is added to the typed name, as the file read below shows.
    dialogs.saveAnswer = {dir.filePath(QStringLiteral("literatur")), 1};
    whenUp<FormLitListe>([](FormLitListe* window) {
        // The save is started through the window's action whose text is "&Speichern".
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == QStringLiteral("&Speichern"))
                action->trigger();
        window->close();
    });
    (void)list.Create(nullptr);  // nothing is handed back
    // In Windows-1252 "ü" is the single byte 0xFC; the values are sorted, so Adler comes first,
    // each with CRLF and an empty line.
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("literatur.txt"))),
              QByteArray("Adler\r\n\r\nM\xFCller\r\n\r\n"));
    EXPECT_EQ(dialogs.saveTitles.value(0), QStringLiteral("Datei speichern."));
}

TEST(FormLitListeTest, ModeTwoComparesWithLetterCase)
{
    auto data = cardIndexWith(SDaten::Author, {"Meier", "Schulz"});
    FormLitListe list;
    list.SetData(data.get(), 2, QString());
    // "meier" does not match "Meier" in mode 2, so nothing is shown.
    list.SetAuthorList({WString(u"meier")});
    EXPECT_TRUE(shownText(list).isEmpty());

    // The order of the list given here does not matter; the text is sorted.
    list.SetAuthorList({WString(u"Schulz"), WString(u"Meier")});
    EXPECT_EQ(shownText(list), QStringLiteral("Meier\r\n\r\nSchulz\r\n\r\n"));
}

}  // namespace
