/*
 * Checks that, under a dark palette, the boxes that show the stored background get a text colour
 * that reads on that background. The boxes are those of the editor, the full view, the attachment
 * dialog and the autocorrect word lists. Each test opens the real window, finds its controls by
 * object name and passes each one to readableText. Two tests also measure the rendered viewport
 * with shownContrast against ReadableColours::kMinimumContrast. The editor and the modal dialogs
 * are run through driveModal, and the full view is created directly.
 */
#include "editor/EditorFixture.h"
#include "editor/FormAutoKorrekt.h"
#include "editor/FormBigView.h"
#include "editor/FormLink.h"

#include "support/DarkPalette.h"
#include "support/FileBytes.h"

namespace editortest {
namespace {

// Under a dark desktop scheme every box that takes the stored background gets a text colour that
// reads on it: the editor, the full view, the attachments and the word lists.
class EditorColours : public EditorTest
{
protected:
    // As a fixture member it lives until the fixture is destroyed, so the palette is in place for
    // every window the test body opens.
    DarkPalette dark;
};

TEST_F(EditorColours, EveryBoxOfTheEditorReadsUnderADarkPalette)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        // Looking each control up as a plain QWidget lets one check cover both the rich text boxes
        // and the link list.
        for (const char* name : {"rtb_titel", "rtb_main", "rtb_autor", "rtb_stichwort", "rtb_vermerk", "lb_links"})
            EXPECT_TRUE(readableText(window.findChild<QWidget*>(QString::fromLatin1(name))));
        ExtendedRTB* text = box(window, "rtb_main");
        // Text is set first so that the viewport has drawn glyphs for shownContrast to compare
        // against the background.
        text->SetText(QStringLiteral("Ein Text, den man lesen kann."));
        EXPECT_GE(shownContrast(text->viewport()), ReadableColours::kMinimumContrast);
        // Ends the modal run with EndDialog(0) and no question, so run returns.
        discard(window);
    });
}

TEST_F(EditorColours, TheFullViewReadsUnderADarkPalette)
{
    FormBigView view;
    view.SetSettingsFile(dir.filePath(QStringLiteral("notizenhorst.ini")));
    // A near-white background (250, 250, 250) makes the check about text on a light box under a
    // dark palette.
    view.SetData(QStringLiteral("Ganzer Text"), QFont(QStringLiteral("Arial"), 10), QColor(250, 250, 250), nullptr);
    // The full view is not modal, so it is created directly and closed at the end of the test
    // instead of being driven by driveModal.
    ASSERT_TRUE(view.Create(nullptr));
    auto* text = view.findChild<ExtendedRTB*>(QStringLiteral("rtb_main"));
    EXPECT_TRUE(readableText(text));
    EXPECT_GE(shownContrast(text->viewport()), ReadableColours::kMinimumContrast);
    view.close();
}

TEST_F(EditorColours, TheAttachmentListReadsUnderADarkPalette)
{
    // FormLink reads its background from this settings file, which is passed in SetPlaces below,
    // so the attachment list also shows a near-white box.
    writeFileBytes(dir.filePath(QStringLiteral("notizenhorst.ini")), "[Einstellungen]\r\nBackColor=250 250 250\r\n");
    SDaten entry;
    // One entry with one attachment gives the list lb_1 a row to colour.
    entry[SDaten::Attachments] = QStringLiteral("a.txt");
    data.AppendEntry(entry);
    FormLink form;
    form.SetPlaces(dir.filePath(QStringLiteral("notizenhorst.ini")), dir.path());
    form.SetData(&data, 0, dir.path());
    // The first lambda opens the modal dialog, and the second runs while the dialog is up; reject
    // ends the run.
    driveModal([&] { return form.Create(nullptr); },
               [](QDialog* dialog) {
                   EXPECT_TRUE(readableText(dialog->findChild<QListWidget*>(QStringLiteral("lb_1"))));
                   dialog->reject();
               });
}

TEST_F(EditorColours, TheWordListsReadUnderADarkPalette)
{
    FormAutoKorrekt form;
    // An empty proposal leaves both word boxes empty, so only their colours are tested.
    form.SetData(&korrekt, &settings, WString());
    driveModal([&] { return form.Create(nullptr); },
               [](QDialog* dialog) {
                   for (const char* name : {"lv_1", "textb_falsch", "textb_richtig"})
                       EXPECT_TRUE(readableText(dialog->findChild<QWidget*>(QString::fromLatin1(name))));
                   dialog->reject();
               });
}

}  // namespace
}  // namespace editortest
