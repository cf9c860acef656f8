// Opening and saving in the entry editor: the stored fields, the time stamps, the questions.
#include "EditorFixture.h"

#include <QClipboard>
#include <QFile>

#include <ostream>

namespace editortest {
namespace {

// A new entry's stamp field is kCreated alone; a change keeps the creation part and puts kChanged
// behind it.
const QString kCreated = QStringLiteral("Erstellt am: Freitag, den 01. März 2024, um 09:30 Uhr;");
const QString kChanged = QStringLiteral("Zuletzt geändert am: Freitag, den 01. März 2024, um 09:30 Uhr;");

TEST_F(EditorTest, NewEntryStoresEveryFieldTrimmedWithCreationStamp)
{
    settings.Zeitstempel = true;
    const int result = run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        // The blanks around " Titel " are trimmed when it is stored.
        type(box(window, "rtb_titel"), QStringLiteral(" Titel "));
        // Blanks at both ends of the text go, and each \n is stored as \r\n.
        type(box(window, "rtb_main"), QStringLiteral("  Zeile eins\nZeile zwei "));
        type(box(window, "rtb_autor"), QStringLiteral("Autor"));
        type(box(window, "rtb_vermerk"), QStringLiteral("Vermerk"));
        // Each line of the keyword box is one keyword, trimmed. Empty lines are dropped, and a
        // keyword that holds a comma is stored quoted.
        type(box(window, "rtb_stichwort"), QStringLiteral(" Logik, formale \n\nEthik\n"));
        // The semicolon inside this path is why it is stored quoted, since a semicolon separates
        // attachments.
        links(window)->addItem(QStringLiteral("/home/ich/a;b.pdf"));
        links(window)->addItem(QStringLiteral("http://x.de"));
        click(window, "cb_ok");
    });
    // run returns 1 when OK has stored the entry.
    EXPECT_EQ(result, 1);
    ASSERT_EQ(data.GetEntryCount(), 1u);
    const SDaten stored = data.GetEntry(0);
    EXPECT_EQ(stored[SDaten::Title], "Titel");
    EXPECT_EQ(stored[SDaten::Text], "Zeile eins\r\nZeile zwei");
    EXPECT_EQ(stored[SDaten::Author], "Autor");
    EXPECT_EQ(stored[SDaten::Remark], "Vermerk");
    EXPECT_EQ(stored[SDaten::Keywords], "\"Logik, formale\",Ethik");
    EXPECT_EQ(stored[SDaten::Attachments], "\"/home/ich/a;b.pdf\";http://x.de");
    EXPECT_EQ(stored[SDaten::TimeStamps], kCreated);
    EXPECT_TRUE(settings.dataChanged);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

struct KeywordCase {
    const char* name;
    const char16_t* typed;
    const char16_t* field;
    bool duplicates;
};

// Lines are separate keywords, and a single line is split at its unquoted commas. Duplicates are
// compared with case, so "Ethik" and "ethik" both stay, while "a,b, a" loses its second "a" once
// trimmed.
const KeywordCase kKeywordCases[] = {
    {"three lines with a repetition", u"Ethik\nLogik\nEthik", u"Ethik,Logik", true},
    {"case differs: both stay", u"Ethik\nethik", u"Ethik,ethik", false},
    {"one line is split at commas", u"Logik, formale", u"Logik,formale", false},
    {"one line keeps a quoted keyword", u"\"Logik, formale\",Ethik", u"\"Logik, formale\",Ethik", false},
    {"one line with a repetition", u"a,b, a", u"a,b", true},
    {"blanks only", u"   ", u"", false},
};

class KeywordSaving : public EditorTest, public ::testing::WithParamInterface<KeywordCase>
{};

TEST_P(KeywordSaving, StoresTheFieldAndReportsDuplicates)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        // A text is given so that OK stores the entry.
        box(window, "rtb_main")->SetText(QStringLiteral("Text"));
        box(window, "rtb_stichwort")->SetText(QString::fromUtf16(GetParam().typed));
        click(window, "cb_ok");
    });
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Keywords], QString::fromUtf16(GetParam().field));
    if (GetParam().duplicates) {
        // Exactly one box reports the removed duplicates; rows without duplicates expect none.
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.lastTitle(), "Doppelte Stichworteinträge");
        EXPECT_EQ(boxes.lastText(), "Es wurden doppelte Stichwortangaben identifiziert und die Dubletten entfernt. "
                                    "Bitte prüfen Sie ggf. die Stichworte noch einmal.");
    } else {
        EXPECT_TRUE(boxes.asked().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, KeywordSaving, ::testing::ValuesIn(kKeywordCases), RowName());

// editorEntry 2 opens the second of the three entries, the one at index 1. Its references, quoted
// keywords and attachments must survive loading and saving unchanged.
TEST_F(EditorTest, ChangeLoadsTheShownEntryAndKeepsReferencesAndCreation)
{
    fill(3);
    SDaten second = data.GetEntry(1);
    second[SDaten::References] = WString(u"0 2");
    second[SDaten::TimeStamps] = WString(u"Erstellt am: alt;Zuletzt geändert am: alt;");
    second[SDaten::Keywords] = WString(u"\"Logik, formale\",Ethik");
    second[SDaten::Attachments] = WString(u"\"a;b\";c");
    data.SetEntry(second, 1);
    settings.editorEntry = 2;
    settings.Zeitstempel = true;
    run(FormNeueingabe::kModeChange, false, [](FormNeueingabe& window) {
        EXPECT_EQ(window.windowTitle(), "Eintrag ändern");
        // Keywords are shown one per line and without their quotes, the reverse of how they are
        // stored.
        EXPECT_EQ(text(window, "rtb_stichwort"), "Logik, formale\nEthik");
        ASSERT_EQ(links(window)->count(), 2);
        EXPECT_EQ(links(window)->item(0)->text(), "a;b");
        // Typing at the end turns the loaded "Text 2" into "Text 2 neu".
        box(window, "rtb_main")->moveCursor(QTextCursor::End);
        QTest::keyClicks(box(window, "rtb_main"), QStringLiteral(" neu"));
        click(window, "cb_ok");
    });
    const SDaten stored = data.GetEntry(1);
    EXPECT_EQ(stored[SDaten::Text], "Text 2 neu");
    EXPECT_EQ(stored[SDaten::References], "0 2");
    EXPECT_EQ(stored[SDaten::Keywords], "\"Logik, formale\",Ethik");
    EXPECT_EQ(stored[SDaten::Attachments], "\"a;b\";c");
    // The old creation part stays and the change part "alt" is replaced by the new one.
    EXPECT_EQ(stored[SDaten::TimeStamps], QStringLiteral("Erstellt am: alt;") + kChanged);
    // The other entries are untouched.
    EXPECT_EQ(data.GetEntry(0), sampleEntry(1));
    EXPECT_EQ(settings.editorEntry, 2u);
}

struct StampCase {
    const char* name;
    bool stampOn;
    const char16_t* before;
    // A QString because the expected values are built from kChanged.
    QString after;
};

// With no creation part the field starts with an empty part and its ";" before the change stamp;
// with stamps off the field is left as it was.
const StampCase kStampCases[] = {
    {"without creation part", true, u"", QStringLiteral(";") + kChanged},
    {"a change replaces the change part", true, u"Erstellt am: A;Zuletzt geändert am: B;",
     QStringLiteral("Erstellt am: A;") + kChanged},
    {"stamps off leave the field", false, u"Erstellt am: A;", QStringLiteral("Erstellt am: A;")},
};

class ChangeStamp : public EditorTest, public ::testing::WithParamInterface<StampCase>
{};

TEST_P(ChangeStamp, WritesTheChangePart)
{
    fill(1);
    SDaten first = data.GetEntry(0);
    first[SDaten::TimeStamps] = WString(GetParam().before);
    data.SetEntry(first, 0);
    settings.Zeitstempel = GetParam().stampOn;
    // OK without any edit still writes the change stamp when stamps are on.
    run(FormNeueingabe::kModeChange, false, [](FormNeueingabe& window) { click(window, "cb_ok"); });
    EXPECT_EQ(data.GetEntry(0)[SDaten::TimeStamps], GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Editor, ChangeStamp, ::testing::ValuesIn(kStampCases), RowName());

// OK with an empty text box: what the other boxes hold (a new entry) or what was changed (a
// change) is not dropped: a box says that an entry needs a text, the editor stays open with the
// keyboard in the text box, and nothing is stored. With nothing to lose OK closes silently.
enum class AfterOk {
    AsksForText,
    ClosesSilently,
    Stores
};

struct EmptyTextCase {
    const char* name;
    int mode;
    const char* box;  // the box typed into, with `typed`; none for an attachment
    const char* typed;
    AfterOk after;
};

void PrintTo(const EmptyTextCase& row, std::ostream* out)
{
    *out << row.name;
}

// A row with no box drops an attachment instead of typing. The change row empties the loaded text
// of the one filled entry; only the last two rows leave nothing to lose or give a text.
const EmptyTextCase kEmptyTextCases[] = {
    {"new entry with a title only", FormNeueingabe::kModeNew, "rtb_titel", "nur Titel", AfterOk::AsksForText},
    {"new entry with an author only", FormNeueingabe::kModeNew, "rtb_autor", "Autor", AfterOk::AsksForText},
    {"new entry with keywords", FormNeueingabe::kModeNew, "rtb_stichwort", "Logik\nEthik", AfterOk::AsksForText},
    {"new entry with a remark", FormNeueingabe::kModeNew, "rtb_vermerk", "Vermerk", AfterOk::AsksForText},
    {"new entry with an attachment", FormNeueingabe::kModeNew, nullptr, "", AfterOk::AsksForText},
    {"change of an entry whose text was emptied", FormNeueingabe::kModeChange, "rtb_main", "", AfterOk::AsksForText},
    {"new entry with every box empty", FormNeueingabe::kModeNew, "rtb_main", "", AfterOk::ClosesSilently},
    {"new entry with a text", FormNeueingabe::kModeNew, "rtb_main", "Text", AfterOk::Stores},
};

class OkWithEmptyText : public EditorTest, public ::testing::WithParamInterface<EmptyTextCase>
{
protected:
    // The row's work: its box emptied and typed into, or an attachment dropped.
    static void enter(FormNeueingabe& window, const EmptyTextCase& row)
    {
        // An attachment row has no box to type into.
        if (row.box == nullptr) {
            window.AddDroppedAttachments({QStringLiteral("/home/ich/a.pdf")});
            return;
        }
        ExtendedRTB* target = box(window, row.box);
        target->setFocus();
        // selectAll and Delete empty the box first, for example the loaded text in a change, so a
        // row with "" typed leaves it empty.
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Delete);
        type(target, QString::fromUtf8(row.typed));
    }
    // What the editor holds beside its text.
    static QStringList besideTheText(FormNeueingabe& window)
    {
        // The four one-field boxes and the attachments, but not the text, so the check shows OK
        // dropped nothing there.
        QStringList held;
        for (const char* name : {"rtb_titel", "rtb_autor", "rtb_stichwort", "rtb_vermerk"})
            held.append(text(window, name));
        for (int row = 0; row < links(window)->count(); ++row)
            held.append(links(window)->item(row)->text());
        return held;
    }
};

TEST_P(OkWithEmptyText, KeepsTheEditorOpenWhenClosingWouldDropWork)
{
    const EmptyTextCase& row = GetParam();
    fill(1);
    QStringList before;
    QStringList after;
    bool stillOpen = false;
    bool keyboardInText = false;
    const int result = run(row.mode, false, [&](FormNeueingabe& window) {
        enter(window, row);
        before = besideTheText(window);
        // The focus is moved away first, so finding it in the text box afterwards shows that the
        // editor put it there.
        box(window, "rtb_titel")->setFocus();
        click(window, "cb_ok");
        stillOpen = window.isVisible();
        keyboardInText = window.focusWidget() == box(window, "rtb_main");
        after = besideTheText(window);
        // An editor left open is discarded so that run can end.
        if (stillOpen)
            discard(window);
    });
    EXPECT_EQ(stillOpen, row.after == AfterOk::AsksForText);
    if (row.after == AfterOk::AsksForText) {
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Information);
        EXPECT_EQ(boxes.lastTitle(), "Kein Text");
        EXPECT_EQ(boxes.lastText(), "Ein Eintrag braucht einen Text. Bitte geben Sie einen Text ein.");
        EXPECT_TRUE(keyboardInText);
        EXPECT_EQ(after, before);
    } else {
        EXPECT_TRUE(boxes.asked().isEmpty());
        EXPECT_EQ(result, 1);
    }
    const bool stored = row.after == AfterOk::Stores;
    // fill(1) already gave one entry, so a stored row makes two.
    ASSERT_EQ(data.GetEntryCount(), stored ? 2u : 1u);
    EXPECT_EQ(data.GetEntry(0), sampleEntry(1));
    EXPECT_EQ(settings.dataChanged, stored);
    if (stored) {
        EXPECT_EQ(data.GetEntry(1)[SDaten::Text], "Text");
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, OkWithEmptyText, ::testing::ValuesIn(kEmptyTextCases), RowName());

// The close box judges by the same rule as OK: what OK keeps the editor open for (or stores) is
// not dropped without the question, whose Return keeps it; what OK closes on silently closes so.
class CloseBoxBesideOk : public OkWithEmptyText
{};

TEST_P(CloseBoxBesideOk, AsksWhereOkWouldNotCloseSilently)
{
    const EmptyTextCase& row = GetParam();
    fill(1);
    // Answering No to the close question keeps the editor open.
    boxes.queue(MessageBox::Answer::No);
    QStringList before;
    QStringList after;
    bool stillOpen = false;
    run(row.mode, false, [&](FormNeueingabe& window) {
        enter(window, row);
        // The text is included here, since closing must keep it too.
        before = besideTheText(window) << text(window, "rtb_main");
        // close() goes through the same close event as the window's close box.
        window.close();
        stillOpen = window.isVisible();
        after = besideTheText(window) << text(window, "rtb_main");
        if (stillOpen)
            discard(window);
    });
    // The row that OK would store also asks, because closing it would drop the typed text.
    const bool asks = row.after != AfterOk::ClosesSilently;
    ASSERT_EQ(boxes.asked().size(), asks ? 1 : 0);
    if (asks) {
        EXPECT_EQ(boxes.lastTitle(), "Eingabe Abbrechen");
        EXPECT_EQ(boxes.asked()[0].defaultAnswer, MessageBox::Answer::No);
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(stillOpen, asks);
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0), sampleEntry(1));
}

INSTANTIATE_TEST_SUITE_P(Editor, CloseBoxBesideOk, ::testing::ValuesIn(kEmptyTextCases), RowName());

// A change that leaves an entry without a text as it was stored has nothing to drop.
TEST_F(EditorTest, OkOnAnUnchangedEntryWithoutTextClosesSilently)
{
    // The entry is stored without a text before the editor opens it, so an unchanged OK has
    // nothing to lose.
    fill(1);
    SDaten first = data.GetEntry(0);
    first[SDaten::Text].clear();
    data.SetEntry(first, 0);
    const int result = run(FormNeueingabe::kModeChange, false, [](FormNeueingabe& window) { click(window, "cb_ok"); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(data.GetEntry(0), first);
}

TEST_F(EditorTest, ChangeOnAnEmptyCardIndexChangesNothing)
{
    // With no entries there is nothing to change, so OK stores nothing even with a text typed.
    run(FormNeueingabe::kModeChange, false, [](FormNeueingabe& window) {
        box(window, "rtb_main")->SetText(QStringLiteral("Text"));
        click(window, "cb_ok");
    });
    EXPECT_EQ(data.GetEntryCount(), 0u);
    EXPECT_FALSE(settings.dataChanged);
}

struct QuestionCase {
    const char* name;
    int mode;
    bool typeText;
    bool closeBox;  // else the cancel button
    MessageBox::Answer answer;
    bool asked;
    bool closes;
    // The defaults let most rows leave out both fields.
    bool attach = false;                   // an attachment dropped into the list first
    const char* typedBox = "rtb_vermerk";  // where `typeText` types
};

const QuestionCase kQuestionCases[] = {
    {"cancel, yes", FormNeueingabe::kModeNew, false, false, MessageBox::Answer::Yes, true, true},
    {"cancel, no", FormNeueingabe::kModeNew, true, false, MessageBox::Answer::No, true, false},
    {"cancel a change, no", FormNeueingabe::kModeChange, false, false, MessageBox::Answer::No, true, false},
    {"close a new entry with text, no", FormNeueingabe::kModeNew, true, true, MessageBox::Answer::No, true, false},
    {"close a new entry with text, yes", FormNeueingabe::kModeNew, true, true, MessageBox::Answer::Yes, true, true},
    {"close an empty new entry", FormNeueingabe::kModeNew, false, true, MessageBox::Answer::No, false, true},
    {"close a changed entry, no", FormNeueingabe::kModeChange, true, true, MessageBox::Answer::No, true, false},
    {"close an unchanged entry", FormNeueingabe::kModeChange, false, true, MessageBox::Answer::No, false, true},
    {"close a new entry with only an attachment, no", FormNeueingabe::kModeNew, false, true, MessageBox::Answer::No,
     true, false, true},
    {"close a new entry with only an attachment, yes", FormNeueingabe::kModeNew, false, true, MessageBox::Answer::Yes,
     true, true, true},
    {"close a new entry with an attachment and a title, no", FormNeueingabe::kModeNew, true, true,
     MessageBox::Answer::No, true, false, true, "rtb_titel"},
};

class Questions : public EditorTest, public ::testing::WithParamInterface<QuestionCase>
{};

TEST_P(Questions, AskAndCloseAsAnswered)
{
    const QuestionCase& question = GetParam();
    fill(1);
    // The queued answer is given to the question, if one is asked.
    boxes.queue(question.answer);
    bool stillOpen = false;
    int attachmentsLeft = 0;
    const int result = run(question.mode, false, [&](FormNeueingabe& window) {
        if (question.attach)
            window.AddDroppedAttachments({QStringLiteral("/home/ich/a.pdf")});
        if (question.typeText)
            type(box(window, question.typedBox), QStringLiteral("x"));
        if (question.closeBox)
            window.close();
        else
            click(window, "cb_cancel");
        stillOpen = window.isVisible();
        // Read while the window still exists, to show that No keeps the dropped attachment.
        attachmentsLeft = links(window)->count();
    });
    ASSERT_EQ(boxes.asked().size(), question.asked ? 1 : 0);
    if (question.asked) {
        EXPECT_EQ(boxes.lastTitle(), "Eingabe Abbrechen");
        EXPECT_EQ(boxes.lastText(), "Möchten Sie die Eingabe wirklich abbrechen?");
        // Return keeps what was typed.
        EXPECT_EQ(boxes.asked().last().defaultAnswer, MessageBox::Answer::No);
    }
    EXPECT_EQ(stillOpen, !question.closes);
    if (question.closes) {
        // run returns 0 when the editor closes without storing.
        EXPECT_EQ(result, 0);
    } else if (question.attach) {
        EXPECT_EQ(attachmentsLeft, 1);
    }
    EXPECT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0), sampleEntry(1));
}

INSTANTIATE_TEST_SUITE_P(Editor, Questions, ::testing::ValuesIn(kQuestionCases), RowName());

// With editorEntry 7 the new entry is placed at index 7, behind the seventh entry. Bookmarks 8 and
// 9 move to 9 and 10, while 7 stays, and the current entry becomes the new one, number 8.
TEST_F(EditorTest, InsertGoesBehindTheShownEntryAndRenumbersBookmarks)
{
    fill(9);
    data.SetCurrentEntry(3);
    settings.editorEntry = 7;
    for (unsigned mark : {7u, 8u, 9u})
        bookmarks.AddBookmark(mark);
    // No declines rebuilding the references, so only the question box appears.
    boxes.queue(MessageBox::Answer::No);
    run(FormNeueingabe::kModeNew, true, [](FormNeueingabe& window) {
        EXPECT_EQ(window.windowTitle(), "Neuer Eintrag (einfügen)");
        box(window, "rtb_main")->SetText(QStringLiteral("neu"));
        click(window, "cb_ok");
    });
    ASSERT_EQ(data.GetEntryCount(), 10u);
    EXPECT_EQ(data.GetEntry(7)[SDaten::Text], "neu");
    EXPECT_EQ(data.GetCurrentEntry(), 8u);
    EXPECT_EQ(bookmarks.EntriesWithin(10), (WArray<unsigned>{7, 9, 10}));
    // editorEntry is reset to 0 after the insert.
    EXPECT_EQ(settings.editorEntry, 0u);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Verweise aktualisieren");
    EXPECT_EQ(boxes.lastText(), "Es wurde ein Eintrag eingefügt. Dadurch sind die Verweise wahrscheinlich nicht "
                                "mehr aktuell. Soll die Verweisliste jetzt aktualisiert werden?");
}

// Yes starts the rebuild, which reports itself in a second box, "Fertig".
TEST_F(EditorTest, InsertWithRebuildReportsTheRebuild)
{
    fill(2);
    data.SetCurrentEntry(1);
    boxes.queue(MessageBox::Answer::Yes);
    run(FormNeueingabe::kModeNew, true, [](FormNeueingabe& window) {
        box(window, "rtb_main")->SetText(QStringLiteral("neu"));
        click(window, "cb_ok");
    });
    EXPECT_EQ(data.GetEntry(1)[SDaten::Text], "neu");
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.lastTitle(), "Fertig");
    EXPECT_EQ(boxes.lastText(), "Die Einträge wurden aktualisiert.");
}

TEST_F(EditorTest, AutoclipTakesTheClipboardUnlessTheLastEntryHoldsIt)
{
    settings.Autoclip = true;
    fill(1);
    // With one entry filled, the first clipboard is expected to be left out and the box stays
    // empty, while "anderes" fills it.
    const struct {
        QString clip;
        QString text;
    } cases[] = {{QStringLiteral("TEXT 1"), QString()}, {QStringLiteral("anderes"), QStringLiteral("anderes")}};
    for (const auto& [clip, expected] : cases) {
        QApplication::clipboard()->setText(clip);
        QString shown;
        run(FormNeueingabe::kModeNew, false, [&shown](FormNeueingabe& window) {
            shown = text(window, "rtb_main");
            window.close();
        });
        EXPECT_EQ(shown, expected) << clip.toStdString();
    }
}

TEST_F(EditorTest, PreloadedFileReplacesTheTextAndIsConsumed)
{
    const QString path = dir.filePath(QStringLiteral("brief.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split because "\x9f" directly followed by "e" would be read as a single
    // longer hex escape.
    file.write("Gr\xc3\xbc\xc3\x9f"
               "e\r\nzwei");
    file.close();
    // The path is emptied once read, so a later editor does not load the file again.
    settings.preloadFile = path;
    // OK without typing stores the file's text, CRLF included.
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) { click(window, "cb_ok"); });
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Text], "Grüße\r\nzwei");
    EXPECT_TRUE(settings.preloadFile.isEmpty());
}

TEST_F(EditorTest, BackupCopyAfterSaving)
{
    settings.Autobackup = true;
    // The backup is written next to the data file, with the extension .nhb instead of .nhn.
    settings.Datenpfad = WString(dir.filePath(QStringLiteral("karten.nhn")));
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        box(window, "rtb_main")->SetText(QStringLiteral("Text"));
        click(window, "cb_ok");
    });
    // The backup is written in the background; waiting makes sure the file exists before it is
    // loaded.
    ASSERT_TRUE(backups.WaitForWrites());
    WDaten backup;
    backup.SetFilePath(dir.filePath(QStringLiteral("karten.nhb")));
    ASSERT_FALSE(backup.LoadDataFile());  // false: nothing failed
    EXPECT_EQ(backup.GetEntryCount(), 1u);
}

}  // namespace
}  // namespace editortest
