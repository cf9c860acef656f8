// The entry editor's attachments list and its other commands.
#include "EditorFixture.h"

#include "platform/widgets/WFindReplaceDialog.h"

#include <QAction>
#include <QLineEdit>

namespace editortest {
namespace {

// Fills the editor's find dialog and presses one of its buttons.
void pressFind(FormNeueingabe& window, const QString& find, const QString& replace, const char* button)
{
    WFindReplaceDialog* dialog = window.FindDialog();
    dialog->findChild<QLineEdit*>("findText")->setText(find);
    dialog->findChild<QLineEdit*>("replaceText")->setText(replace);
    QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), "click");
}

// The first search selects "ab" at 0..2. Replacing it with "b" gives "bab", and the next "ab", at
// 1, is selected.
TEST_F(EditorTest, ReplaceSelectsTheNextMatchBehindTheInsertedText)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("abab"));
        main->SetSel(0, 0);
        window.MenuAction(FormNeueingabe::kFindReplace)->trigger();
        pressFind(window, QStringLiteral("ab"), QStringLiteral("b"), "findNext");
        EXPECT_EQ(main->GetSelText(), "ab");
        pressFind(window, QStringLiteral("ab"), QStringLiteral("b"), "replace");
        EXPECT_EQ(main->GetText(), "bab");
        EXPECT_EQ(main->textCursor().selectionStart(), 1);
        EXPECT_EQ(main->GetSelText(), "ab");
        discard(window);
    });
}

// Selection 0..5 covers "a a a", so only those three change and the "a" after "|" stays. The count
// appears in the single box.
TEST_F(EditorTest, ReplaceAllStaysInTheSelection)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("a a a | a"));
        main->SetSel(0, 5);
        window.MenuAction(FormNeueingabe::kFindReplace)->trigger();
        pressFind(window, QStringLiteral("a"), QStringLiteral("xyz"), "replaceAll");
        EXPECT_EQ(main->GetText(), "xyz xyz xyz | a");
        discard(window);
    });
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Suchen");
    EXPECT_EQ(boxes.lastText(), "Suche beendet. 3 Elemente wurden ersetzt.");
}

// Within the range 0..6 ("x ab x"), the first match is at 2. The second search finds none inside
// the range, because the "ab" at 7 lies beyond it. It shows one box and restores the selection to
// 0..6.
TEST_F(EditorTest, FindStopsAtTheRangeEndAndRestoresIt)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("x ab x ab"));
        main->SetSel(0, 6);
        window.MenuAction(FormNeueingabe::kFindReplace)->trigger();
        pressFind(window, QStringLiteral("ab"), QString(), "findNext");
        EXPECT_EQ(main->textCursor().selectionStart(), 2);
        pressFind(window, QStringLiteral("ab"), QString(), "findNext");
        EXPECT_EQ(main->textCursor().selectionStart(), 0);
        EXPECT_EQ(main->textCursor().selectionEnd(), 6);
        discard(window);
    });
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Suche beendet");
    EXPECT_EQ(boxes.lastText(), "Die Suche ist beendet. Es wurde kein weiterer Suchbegriff gefunden.");
}

// The first replace-all changes "b" to "x" and shows its box. Replace with a cleared search text
// changes nothing and adds no second box.
TEST_F(EditorTest, AnEmptySearchTextReplacesNothing)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("abc"));
        window.MenuAction(FormNeueingabe::kFindReplace)->trigger();
        pressFind(window, QStringLiteral("b"), QStringLiteral("x"), "replaceAll");
        window.MenuAction(FormNeueingabe::kFindReplace)->trigger();
        window.FindDialog()->findChild<QLineEdit*>("findText")->clear();
        emit window.FindDialog()->Replace(true);
        EXPECT_EQ(main->GetText(), "axc");
        discard(window);
    });
    EXPECT_EQ(boxes.asked().size(), 1);
}

// The dialog is made the active window so that focus checks and Tab behave as they would for the
// user. Whole word starts off, and hide() closes the non-modal dialog.
TEST_F(EditorTest, TabFromTheSearchTextGoesToTheReplacement)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        window.MenuAction(FormNeueingabe::kFindReplace)->trigger();
        WFindReplaceDialog* dialog = window.FindDialog();
        QApplication::setActiveWindow(dialog);
        auto* findText = dialog->findChild<QLineEdit*>("findText");
        ASSERT_TRUE(findText->hasFocus());
        QTest::keyClicks(findText, QStringLiteral("alt"));
        QTest::keyClick(findText, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" neu"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>("replaceText")->text(), " neu");
        EXPECT_FALSE(dialog->WholeWord());
        dialog->hide();
        discard(window);
    });
}

// Adding trims the blanks around " Ethik " and appends it after a line break, and a duplicate is
// refused with a box. Removal ignores case but matches whole keywords only: "logik" removes
// "Logik" and leaves "formale Logik", so a second "Logik" is not found. A comma-separated list is
// extended with a comma.
TEST_F(EditorTest, KeywordsFromTheSelection)
{
    run(FormNeueingabe::kModeNew, false, [this](FormNeueingabe& window) {
        ExtendedRTB* keywords = box(window, "rtb_stichwort");
        keywords->SetText(QStringLiteral("Logik\nformale Logik"));
        window.AddSelectionToKeywords(WString(u" Ethik "));
        EXPECT_EQ(keywords->GetText(), "Logik\nformale Logik\nEthik");
        window.AddSelectionToKeywords(WString(u"Ethik"));
        EXPECT_EQ(boxes.lastTitle(), "Doppelter Eintrag");
        EXPECT_EQ(boxes.lastText(), "Dieses Stichwort existiert bereits. Das Hinzufügen wurde nicht durchgeführt.");
        window.RemoveSelectionFromKeywords(WString(u"logik"));
        EXPECT_EQ(keywords->GetText(), "formale Logik\nEthik");
        window.RemoveSelectionFromKeywords(WString(u"Logik"));
        EXPECT_EQ(boxes.lastTitle(), "Fehler");
        EXPECT_EQ(boxes.lastText(), "Das Stichwort wurde nicht gefunden. Bitte überprüfe die korrekte Schreibweise!");
        window.RemoveSelectionFromKeywords(WString(u"Ethik"));
        EXPECT_EQ(keywords->GetText(), "formale Logik");
        keywords->SetText(QStringLiteral("a,b"));
        window.AddSelectionToKeywords(WString(u"c"));
        EXPECT_EQ(keywords->GetText(), "a,b,c");
        discard(window);
    });
}

// The first call finds the title empty and sets "Titel" without asking. The next three calls ask
// and use the queued No, Yes and Yes, which is why exactly three boxes are recorded. Selection
// 3..18 is " neuer Titel  ", and it is trimmed to "neuer Titel".
TEST_F(EditorTest, TitleFromSelectionAsksBeforeReplacing)
{
    boxes.queue(MessageBox::Answer::No);
    boxes.queue(MessageBox::Answer::Yes);
    boxes.queue(MessageBox::Answer::Yes);
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("Ein Titel hier"));
        main->SetSel(4, 9);
        window.SetTitleFromSelection();
        EXPECT_EQ(text(window, "rtb_titel"), "Titel");
        main->SetSel(0, 3);
        window.SetTitleFromSelection();
        EXPECT_EQ(text(window, "rtb_titel"), "Titel");
        window.SetTitleFromSelection();
        EXPECT_EQ(text(window, "rtb_titel"), "Ein");
        // Blanks selected around the words stay out of the title.
        main->SetText(QStringLiteral("Ein  neuer Titel  hier"));
        main->SetSel(3, 18);
        window.SetTitleFromSelection();
        EXPECT_EQ(text(window, "rtb_titel"), "neuer Titel");
        discard(window);
    });
    ASSERT_EQ(boxes.asked().size(), 3);
    EXPECT_EQ(boxes.lastTitle(), "Neue Überschrift");
}

// Entry 2's keywords are "k2" and "gemeinsam". When the box already holds "gemeinsam", only "k2"
// is appended, so duplicates are skipped.
TEST_F(EditorTest, KeywordsOfTheShownEntryJoinTheBox)
{
    fill(2);
    settings.editorEntry = 2;
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* keywords = box(window, "rtb_stichwort");
        keywords->SetText(QStringLiteral("gemeinsam\nneu"));
        window.TakeKeywordsFromPreviousEntry();
        EXPECT_EQ(keywords->GetText(), "gemeinsam\nneu\nk2");
        keywords->SetText(QString());
        window.TakeKeywordsFromPreviousEntry();
        EXPECT_EQ(keywords->GetText(), "k2\ngemeinsam");
        // The caret stands behind what was taken, where typing goes on.
        QTest::keyClicks(keywords, QStringLiteral("xy"));
        EXPECT_EQ(keywords->GetText(), "k2\ngemeinsamxy");
        discard(window);
    });
}

// With the data folder set, a file inside it becomes "bilder/a.jpg". A file elsewhere climbs one
// "../" per slash in the folder's absolute path: "/tmp/x" has two, giving "../../anderswo/b.pdf".
// Cut copies the row's text to the clipboard and removes it. With the box unticked, a pasted path
// stays absolute. After the first row is deleted, the saved field is "c.txt;" followed by the
// absolute path.
TEST_F(EditorTest, AttachmentsDroppedPastedAndDeleted)
{
    settings.Nhnpfad = WString(dir.path());
    const QString inside = dir.filePath(QStringLiteral("bilder/a.jpg"));
    run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
        window.AddDroppedAttachments({inside, QStringLiteral("/anderswo/b.pdf"), QStringLiteral("c.txt")});
        QListWidget* list = links(window);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "bilder/a.jpg");
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("../").repeated(QDir(dir.path()).absolutePath().count(u'/'))
                                             + QStringLiteral("anderswo/b.pdf"));
        EXPECT_EQ(list->item(2)->text(), "c.txt");
        list->setFocus();
        list->setCurrentRow(0);
        window.MenuAction(FormNeueingabe::kCut)->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), "bilder/a.jpg");
        EXPECT_EQ(list->count(), 2);
        window.findChild<QCheckBox*>("checkbox_1")->setChecked(false);
        QApplication::clipboard()->setText(inside);
        window.MenuAction(FormNeueingabe::kPaste)->trigger();
        EXPECT_EQ(list->item(2)->text(), inside);
        list->setCurrentRow(0);
        openMenus(window);
        window.MenuAction(FormNeueingabe::kDeleteLink)->trigger();
        box(window, "rtb_main")->SetText(QStringLiteral("x"));
        click(window, "cb_ok");
    });
    EXPECT_EQ(data.GetEntry(0)[SDaten::Attachments], QStringLiteral("c.txt;") + inside);
}

TEST_F(EditorTest, WithoutADataFolderAttachmentsAreRelativeToTheDataFile)
{
    // Relative to the program they would break as soon as the program moves.
    settings.Nhnpfad.clear();
    const struct {
        const char* name;
        QString dataFile;
        QString item;
    } cases[] = {
        {"beside the data file", dir.filePath(QStringLiteral("kartei.nhn")), QStringLiteral("bilder/a.jpg")},
        {"no data file yet: absolute", QString(), dir.filePath(QStringLiteral("bilder/a.jpg"))},
    };
    // Datenpfad is set before each run, so the attachment base follows the data file's folder, or
    // an absolute path when there is no data file.
    for (const auto& c : cases) {
        settings.Datenpfad = WString(c.dataFile);
        run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
            window.AddDroppedAttachments({dir.filePath(QStringLiteral("bilder/a.jpg"))});
            ASSERT_EQ(links(window)->count(), 1) << c.name;
            EXPECT_EQ(links(window)->item(0)->text(), c.item) << c.name;
            discard(window);
        });
    }
}

// In change mode, the text's only link is already an attachment, so harvesting adds nothing and
// reports it in one "Hinweis" box.
TEST_F(EditorTest, HarvestWithoutNewLinksSaysSo)
{
    fill(1);
    SDaten first = data.GetEntry(0);
    first[SDaten::Text] = WString(u"siehe http://a.de/x");
    first[SDaten::Attachments] = WString(u"http://a.de/x");
    data.SetEntry(first, 0);
    run(FormNeueingabe::kModeChange, false, [](FormNeueingabe& window) {
        window.HarvestHyperlinks();
        discard(window);
    });
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Hinweis");
    EXPECT_EQ(boxes.lastText(), "Es wurden keine oder aber keine neuen Hyperlinks im Text gefunden. Es wurden somit "
                                "auch keine neuen Hyperlinks zu den Verknüpfungen hinzugefügt.");
}

// The stubbed chooser records the links offered, which are joined with ";" starting with a leading
// separator. It returns only the second link, so only that one becomes an attachment.
TEST_F(EditorTest, HarvestAddsTheChosenLinks)
{
    WString offered;
    EditorWindows windows;
    windows.chooseLinks = [&offered](QWidget*, const WString& links, WString* chosen) {
        offered = links;
        *chosen = WString(u"http://b.de/y");
        return true;
    };
    editor.SetWindows(windows);
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        box(window, "rtb_main")->SetText(QStringLiteral("http://a.de/x http://b.de/y"));
        window.MenuAction(FormNeueingabe::kHarvestLinks)->trigger();
        ASSERT_EQ(links(window)->count(), 1);
        EXPECT_EQ(links(window)->item(0)->text(), "http://b.de/y");
        discard(window);
    });
    EXPECT_EQ(offered, ";http://a.de/x;http://b.de/y");
}

// The date is written into the focused author box; the expected text depends on the clock the
// fixture provides.
TEST_F(EditorTest, DateAndTimeFromTheClock)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* author = box(window, "rtb_autor");
        author->setFocus();
        window.InsertDateTime(true);
        EXPECT_EQ(author->GetText(), "01.03.24");
        discard(window);
    });
}

}  // namespace
}  // namespace editortest
