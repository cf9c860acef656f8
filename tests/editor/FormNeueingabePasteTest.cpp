// Pastes into the editor's boxes from every clipboard state, through the menu and through Ctrl+V.
#include "EditorFixture.h"

#include "support/ClipboardStates.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTextBlock>

#include <ostream>

namespace editortest {
namespace {

namespace cs = clipboardstates;

// The menu's paste, also when the clipboard changed since the menu's state was set (its owner
// went away, it was cleared).
void pasteByMenu(FormNeueingabe& window)
{
    QAction* paste = window.MenuAction(FormNeueingabe::kPaste);
    // QAction::trigger does nothing while the action is disabled, so enabling it first makes the
    // paste run whatever state the menu was last given.
    paste->setEnabled(true);
    paste->trigger();
}

// Which way a row's paste reaches the editor; the test body branches on it and otherwise treats
// both routes alike.
enum class Route {
    Menu,  // "&Einfügen" of the "&Bearbeiten" menu
    CtrlV  // the key in the box
};

struct EditorPasteCase {
    const char* name;
    // A factory rather than one object, because QClipboard::setMimeData takes ownership of what it
    // is given, so each run needs fresh data.
    std::function<QMimeData*()> clipboard;
    bool keepFormatting;  // the option "Oripaste"
    Route route;
    const char16_t* expected;  // the text box after pasting over the selected "Anfang"
};

// Rows whose expected text is still "Anfang Ende" show that a clipboard with no usable text
// (empty, owner gone, only an image) leaves the selection in place. The RTF rows show that
// keepFormatting decides between tags and plain text.
const EditorPasteCase kEditorPasteCases[] = {
    {"EmptyByKey", cs::empty, true, Route::CtrlV, u"Anfang Ende"},
    {"EmptyByMenu", cs::empty, true, Route::Menu, u"Anfang Ende"},
    {"OwnerGoneByKey", cs::ownerGone, true, Route::CtrlV, u"Anfang Ende"},
    {"OwnerGoneByMenu", cs::ownerGone, false, Route::Menu, u"Anfang Ende"},
    {"OnlyImageByKey", cs::onlyImage, true, Route::CtrlV, u"Anfang Ende"},
    {"OnlyRtfAsTags", [] { return cs::onlyRtf(); }, true, Route::Menu, u"<f>fett</f> und normal Ende"},
    {"OnlyRtfAsTagsByKey", [] { return cs::onlyRtf(); }, true, Route::CtrlV, u"<f>fett</f> und normal Ende"},
    {"OnlyRtfAsPlainText", [] { return cs::onlyRtf(); }, false, Route::Menu, u"fett und normal Ende"},
    {"RtfInBothFormatsOnce", [] { return cs::rtfInBothFormats(); }, true, Route::Menu, u"<f>fett</f> und normal Ende"},
    {"PlainTextWithoutKeepingFormats",
     [] {
         // Both RTF and plain text are offered here; with keepFormatting off the plain "fett" is
         // what replaces "Anfang", giving "fett Ende".
         QMimeData* data = cs::rtfInBothFormats("{\\rtf1 {\\b fett}}");
         data->setText(QStringLiteral("fett"));
         return data;
     },
     false, Route::Menu, u"fett Ende"},
};

class EditorPasteTest : public EditorTest, public ::testing::WithParamInterface<EditorPasteCase>
{};

// Each row selects "Anfang", pastes by its route, checks the box, then presses OK so that the
// stored entry can be compared with what was shown.
TEST_P(EditorPasteTest, PastesIntoTheTextBoxFromEveryClipboardState)
{
    settings.Oripaste = GetParam().keepFormatting;
    run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("Anfang Ende"));
        main->setFocus();
        // SetSel(0, 6) covers exactly the six letters of "Anfang", so a paste replaces that word
        // and " Ende" stays behind it.
        main->SetSel(0, 6);
        QApplication::clipboard()->setMimeData(GetParam().clipboard());
        if (GetParam().route == Route::Menu)
            pasteByMenu(window);
        else
            QTest::keyClick(main, Qt::Key_V, Qt::ControlModifier);
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(main->GetText().toStdString(), QString::fromUtf16(GetParam().expected).toStdString());
        // OK rather than discard, because the stored entry is checked after run returns.
        click(window, "cb_ok");
    });
    // What the box showed is what was saved.
    ASSERT_EQ(data.GetEntryCount(), 1u);
    // The stored field must equal the shown text, so nothing is reformatted on the way to the
    // entry.
    EXPECT_EQ(QString(data.GetEntry(0)[SDaten::Text]).toStdString(),
              QString::fromUtf16(GetParam().expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(ClipboardStates, EditorPasteTest, ::testing::ValuesIn(kEditorPasteCases), RowName());

// A word processor's RTF, formatted in every way the tags hold and some they do not.
const char kWordProcessorRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs20 Gr\\'fc\\'dfe {\\b fett}, {\\i kursiv}, {\\ul unter}, "
    "{\\strike durch}, {\\cf1 rot}, {\\f1 fest}, {\\fs32 gro\\'df}{\\pict\\pngblip 89504e47}\\par"
    "{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\fi-216\\li244 Punkt\\par\\pard\\trowd\\cellx1000\\cellx2000 A\\cell "
    "B\\cell\\row}";

// The RTF's \fs values are half-points, so \fs20 becomes size 10 in "<font Courier New,10>" and
// \fs32 becomes 16 in "<font Arial,16>". The picture is dropped, the bullet paragraph becomes
// <l>Punkt</l>, and the table cells become tab-ended text.
TEST_F(EditorTest, PastedFormattingIsShownAsTagsAndSavedAsShown)
{
    settings.Oripaste = true;
    run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->setFocus();
        // Heap-allocated because the clipboard takes ownership of it.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"), kWordProcessorRtf);
        // A plain-text alternative is offered as well; the tagged result shows that the RTF was
        // the one read.
        data->setText(QStringLiteral("Grüße fett, kursiv, unter, durch, rot, fest, groß\nPunkt\nA\tB\t"));
        QApplication::clipboard()->setMimeData(data);
        QTest::keyClick(main, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(main->GetText().toStdString(), "Grüße <f>fett</f>, <k>kursiv</k>, <u>unter</u>, <d>durch</d>, "
                                                 "<color #ff0000>rot</color>, <font Courier New,10>fest</font>, "
                                                 "<font Arial,16>groß</font>\n<l>Punkt</l>\nA\tB\t\n");
        // Shown as the rest of the box: plain, tags and all.
        const QTextCharFormat shown = main->document()->begin().begin().fragment().charFormat();
        // The first fragment carries no weight property: the tags are shown as characters and not
        // applied as formatting.
        EXPECT_FALSE(shown.hasProperty(QTextFormat::FontWeight));
        QTextCursor atBold(main->document());
        // Position 10 falls inside "fett" ("Grüße " is positions 0 to 5, "<f>" 6 to 8), and the
        // cursor reports the format of the character before it, the "f" that was bold in the RTF.
        atBold.setPosition(10);
        EXPECT_NE(atBold.charFormat().fontWeight(), QFont::Bold);
        click(window, "cb_ok");
    });
    ASSERT_EQ(data.GetEntryCount(), 1u);
    // The box shows line ends as \n, while the stored text has \r\n at the same places.
    EXPECT_EQ(QString(data.GetEntry(0)[SDaten::Text]).toStdString(),
              "Grüße <f>fett</f>, <k>kursiv</k>, <u>unter</u>, <d>durch</d>, <color #ff0000>rot</color>, "
              "<font Courier New,10>fest</font>, <font Arial,16>groß</font>\r\n<l>Punkt</l>\r\nA\tB\t\r\n");
}

TEST_F(EditorTest, VeryLargeTextIsPastedUpToTheTextLimit)
{
    settings.Oripaste = false;
    run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->setFocus();
        QApplication::clipboard()->setText(cs::veryLargeText());
        window.MenuAction(FormNeueingabe::kPaste)->trigger();
        // The text is cut to exactly ExtendedRTB::MaxTextLimit characters, not refused.
        EXPECT_EQ(main->GetText().size(), ExtendedRTB::MaxTextLimit);
        // Cleared so the large text does not stay on the clipboard for later tests.
        QApplication::clipboard()->clear();
        discard(window);
    });
}

// Clipboard data offering `formats` that counts how often its data is read.
class CountedReads : public QMimeData
{
public:
    // reads points at a counter owned by the caller, which must outlive this object; the clipboard
    // may destroy the object at any later change.
    CountedReads(QStringList formats, int* reads) : formats_(std::move(formats)), reads_(reads) {}
    QStringList formats() const override { return formats_; }

protected:
    // Every read of any format is counted; only "text/plain" yields a value.
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        ++*reads_;
        return format == QLatin1String("text/plain") ? QVariant(QStringLiteral("Text")) : QVariant();
    }

private:
    QStringList formats_;
    int* reads_;
};

// The paste items must follow formats() alone: the final reads of 0 shows that no clipboard data
// was fetched to decide them.
TEST_F(EditorTest, PasteFollowsTheOfferedFormatsOnlyWhileTheEditorIsOpen)
{
    int reads = 0;
    // Each offer hands the clipboard a new object, and the clipboard frees the one before.
    const auto offer = [&reads](const char* format) {
        QApplication::clipboard()->setMimeData(new CountedReads({QString::fromLatin1(format)}, &reads));
    };
    const auto pasteItems = [](FormNeueingabe& window) {
        // aboutToShow is emitted so the context menu refreshes its items, as it would before
        // showing; both actions are read afterwards.
        emit window.PopupMenu(FormNeueingabe::Popup::Main)->aboutToShow();
        return QList<bool>{window.MenuAction(FormNeueingabe::kPaste)->isEnabled(),
                           window.PopupAction(FormNeueingabe::Popup::Main, FormNeueingabe::kPopupPaste)->isEnabled()};
    };
    QList<bool> byText;
    QList<bool> byRtf;
    QList<bool> byImage;
    settings.Autoclip = false;  // the new entry's text would be the one read
    // An image is offered before the editor opens, so any text found later comes from changes made
    // while it is open.
    offer("image/png");
    run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
        offer("text/plain");
        byText = pasteItems(window);
        offer("text/rtf");
        byRtf = pasteItems(window);
        offer("image/png");
        openMenus(window);
        byImage = pasteItems(window);
        discard(window);
    });
    EXPECT_EQ(byText, QList<bool>({true, true}));
    EXPECT_EQ(byRtf, QList<bool>({true, true}));
    EXPECT_EQ(byImage, QList<bool>({false, false}));
    // Another program's clipboard change after the editor closed reaches it no more.
    offer("text/plain");
    // After the editor has closed, the paste action still shows the image state from the last
    // offer inside run.
    EXPECT_FALSE(editor.MenuAction(FormNeueingabe::kPaste)->isEnabled());
    EXPECT_EQ(reads, 0);
    QApplication::clipboard()->clear();
}

// The pasted text starts with an empty line. The title takes "Erste Zeile", the first line that
// has text, and none of the 1 << 20 characters behind it.
TEST_F(EditorTest, TheTitleTakesTheFirstLineOfAPasteByKeyMenuOrDrop)
{
    // Behind the lines a whole document's worth, which a title must not take in.
    const QString pasted = QStringLiteral("\r\nErste Zeile\r\nZweite Zeile\r\n") + QString(1 << 20, u'x');
    run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
        ExtendedRTB* title = box(window, "rtb_titel");
        title->setFocus();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(title->GetText(), u"Erste Zeile");
        // The menu paste inserts at the cursor, which stands behind the first paste, so the line
        // appears twice.
        pasteByMenu(window);
        EXPECT_EQ(title->GetText(), u"Erste ZeileErste Zeile");
        QMimeData dropped;
        dropped.setText(QStringLiteral("Fallen\nlassen"));
        // Selecting everything makes the dropped text replace the title instead of joining it.
        title->SetSel(0, title->GetText().size());
        title->PasteFrom(&dropped);  // a drop's way in
        // Only "Fallen", the first of the dropped lines, goes in.
        EXPECT_EQ(title->GetText(), u"Fallen");
        QApplication::clipboard()->clear();
        // A text is needed so that OK stores the entry instead of asking for one.
        box(window, "rtb_main")->SetText(QStringLiteral("Text"));
        click(window, "cb_ok");
    });
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Title], u"Fallen");
}

// Every door a paste comes in by, into a box the user has clicked into.
struct PasteDoor {
    const char* name;
    // Each door gets the window, the box's own popup and the box, and uses only what it needs.
    void (*paste)(FormNeueingabe& window, FormNeueingabe::Popup popup, ExtendedRTB* into);
};

// A drop of the clipboard's text on the middle of the box, as a drag from another program ends.
void dropClipboardOn(ExtendedRTB* into)
{
    // The drag carries a copy of the clipboard text, so a drop pastes the same text as the other
    // doors.
    QMimeData dragged;
    dragged.setText(QApplication::clipboard()->text());
    // A QTextEdit-style widget receives drag events on its viewport, not on the widget itself.
    QWidget* target = into->viewport();
    const QPoint at = target->rect().center();
    // Enter, move and drop are sent in the order a real drag delivers them, all at the viewport's
    // centre.
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

const PasteDoor kPasteDoors[] = {
    {"CtrlV",
     [](FormNeueingabe&, FormNeueingabe::Popup, ExtendedRTB* into) {
         QTest::keyClick(into, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Menu", [](FormNeueingabe& window, FormNeueingabe::Popup, ExtendedRTB*) { pasteByMenu(window); }},
    {"ContextMenu",
     [](FormNeueingabe& window, FormNeueingabe::Popup popup, ExtendedRTB*) {
         // Forced on for the same reason as the menu's paste: a disabled action ignores trigger.
         QAction* paste = window.PopupAction(popup, FormNeueingabe::kPopupPaste);
         paste->setEnabled(true);
         paste->trigger();
     }},
    {"Drop", [](FormNeueingabe&, FormNeueingabe::Popup, ExtendedRTB* into) { dropClipboardOn(into); }},
};

// Lets googletest print the door by name in failure messages.
void PrintTo(const PasteDoor& door, std::ostream* out)
{
    *out << door.name;
}

class PastedTabTest : public EditorTest, public ::testing::WithParamInterface<PasteDoor>
{};

// Tab moves on from the boxes of one field each, so a tab no one can type there comes in by no
// paste either: it is the blank the box shows. Only the entry's text takes tabs, typed or pasted.
TEST_P(PastedTabTest, ABoxThatTabLeavesTakesAPastedTabAsABlank)
{
    const QString pasted = QStringLiteral("konzept55Zeile1\tmitTab");
    const QString blank = QStringLiteral("konzept55Zeile1 mitTab");
    // Each box with its popup, its stored field and the value expected there; only the text box
    // keeps the tab.
    const struct {
        const char* box;
        FormNeueingabe::Popup popup;
        SDaten::Field field;
        QString stored;
    } boxes[] = {
        {"rtb_titel", FormNeueingabe::Popup::Title, SDaten::Title, blank},
        {"rtb_autor", FormNeueingabe::Popup::Author, SDaten::Author, blank},
        {"rtb_stichwort", FormNeueingabe::Popup::Keyword, SDaten::Keywords, blank},
        {"rtb_vermerk", FormNeueingabe::Popup::Remark, SDaten::Remark, blank},
        {"rtb_main", FormNeueingabe::Popup::Main, SDaten::Text, pasted},
    };
    // With Autoclip on, the text box would already hold the clipboard text when the editor opens,
    // and the paste would add to it.
    settings.Autoclip = false;
    QApplication::clipboard()->setText(pasted);
    run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
        // The same door pastes into every box in turn, each given the focus first, as a click
        // would.
        for (const auto& row : boxes) {
            ExtendedRTB* into = box(window, row.box);
            into->setFocus();
            GetParam().paste(window, row.popup, into);
        }
        click(window, "cb_ok");
    });
    QApplication::clipboard()->clear();
    ASSERT_EQ(data.GetEntryCount(), 1u);
    for (const auto& row : boxes)
        EXPECT_EQ(data.GetEntry(0)[row.field], row.stored) << row.box;
}

INSTANTIATE_TEST_SUITE_P(Doors, PastedTabTest, ::testing::ValuesIn(kPasteDoors), RowName());

struct LinkPasteCase {
    const char* name;
    std::function<QMimeData*()> clipboard;
    const char16_t* item;  // the new item, or none
};

// Only the RTF row adds an item, its text being the plain words of the RTF, "doku.pdf".
const LinkPasteCase kLinkPasteCases[] = {
    {"Empty", cs::empty, nullptr},
    {"OwnerGone", cs::ownerGone, nullptr},
    {"OnlyImage", cs::onlyImage, nullptr},
    {"OnlyRtf", [] { return cs::onlyRtf("{\\rtf1 {\\b doku.pdf}}"); }, u"doku.pdf"},
};

class LinkPasteTest : public EditorTest, public ::testing::WithParamInterface<LinkPasteCase>
{};

TEST_P(LinkPasteTest, PastesIntoTheAttachmentsFromEveryClipboardState)
{
    run(FormNeueingabe::kModeNew, false, [&](FormNeueingabe& window) {
        QListWidget* list = links(window);
        list->setFocus();
        QApplication::clipboard()->setMimeData(GetParam().clipboard());
        pasteByMenu(window);
        // A row without an item expects the list to stay empty after the paste.
        if (GetParam().item) {
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text(), QString::fromUtf16(GetParam().item));
        } else {
            EXPECT_EQ(list->count(), 0);
        }
        discard(window);
    });
}

INSTANTIATE_TEST_SUITE_P(ClipboardStates, LinkPasteTest, ::testing::ValuesIn(kLinkPasteCases), RowName());

}  // namespace
}  // namespace editortest
