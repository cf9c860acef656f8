/*
 * Pastes with Ctrl+V from prepared clipboard states into a box whose word "Anfang" is selected,
 * and checks the resulting text in plain-text or format-tag form. Each row builds a fresh
 * QMimeData, which the clipboard takes over. The table covers empty and abandoned clipboards, an
 * image, RTF under either name, plain text beside RTF, and HTML. Two more tests hand a null
 * QMimeData straight to the protected paste hooks and paste a text larger than the box's limit.
 */
#include "controls/ExtendedRTB.h"

#include "support/ClipboardStates.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace cs = clipboardstates;

struct PasteCase {
    const char* name;
    std::function<QMimeData*()> clipboard;
    ExtendedRTB::PasteForm form;
    const char16_t* expected;  // the box's text after Ctrl+V over the selected "Anfang"
};

// Lambdas wrap onlyRtf because it also takes an argument, as the row that passes its own RTF
// shows. Bare, it would not fit std::function<QMimeData*()>. Rows that leave "Anfang Ende" paste
// nothing, and HTML comes in only as its plain text, even in tag form.
const PasteCase kPasteCases[] = {
    {"Empty", cs::empty, ExtendedRTB::PasteForm::PlainText, u"Anfang Ende"},
    {"OwnerGone", cs::ownerGone, ExtendedRTB::PasteForm::PlainText, u"Anfang Ende"},
    {"OwnerGoneKeepingFormats", cs::ownerGone, ExtendedRTB::PasteForm::FormatTags, u"Anfang Ende"},
    {"OnlyImage", cs::onlyImage, ExtendedRTB::PasteForm::PlainText, u"Anfang Ende"},
    {"OnlyRtfAsPlainText", [] { return cs::onlyRtf(); }, ExtendedRTB::PasteForm::PlainText, u"fett und normal Ende"},
    {"RtfInBothFormatsOnce", [] { return cs::rtfInBothFormats(); }, ExtendedRTB::PasteForm::PlainText,
     u"fett und normal Ende"},
    {"RtfInBothFormatsAsTagsOnce", [] { return cs::rtfInBothFormats(); }, ExtendedRTB::PasteForm::FormatTags,
     u"<f>fett</f> und normal Ende"},
    {"RichTextFormatOnly",
     [] {
         auto* data = new QMimeData;
         data->setData(QStringLiteral("text/richtext"), "{\\rtf1 {\\i schr\\'e4g}}");
         return data;
     },
     ExtendedRTB::PasteForm::FormatTags, u"<k>schräg</k> Ende"},
    {"PlainTextBeforeRtf",
     [] {
         QMimeData* data = cs::onlyRtf("{\\rtf1 rtf}");
         // Plain text beside RTF: the expected result takes the plain text and turns its CR LF
         // into one line break.
         data->setText(QStringLiteral("klar\r\ntext"));
         return data;
     },
     ExtendedRTB::PasteForm::PlainText, u"klar\ntext Ende"},
    {"HtmlOnlyAsItsText",
     [] {
         auto* data = new QMimeData;
         data->setHtml(QStringLiteral("<b>fett</b>"));
         data->setText(QStringLiteral("fett"));
         return data;
     },
     ExtendedRTB::PasteForm::FormatTags, u"fett Ende"},
};

class ExtendedRTBPasteTest : public ::testing::TestWithParam<PasteCase>
{};

// Ctrl+V in the box, as the user pastes; the box starts with "Anfang" selected.
TEST_P(ExtendedRTBPasteTest, CtrlVPastesWhatTheClipboardHolds)
{
    ExtendedRTB box;
    box.SetPasteForm(GetParam().form);
    box.SetText(QStringLiteral("Anfang Ende"));
    box.SetSel(0, 6);
    QApplication::clipboard()->setMimeData(GetParam().clipboard());

    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.GetText(), QString::fromUtf16(GetParam().expected));
    // Nothing pasted leaves the selection as it was.
    if (box.GetText() == u"Anfang Ende") {
        EXPECT_EQ(box.GetSelText(), u"Anfang");
    }
    // One undo must bring back the original, whether or not anything was pasted, so a paste is a
    // single undo step.
    box.undo();
    EXPECT_EQ(box.GetText(), u"Anfang Ende");
}

INSTANTIATE_TEST_SUITE_P(ClipboardStates, ExtendedRTBPasteTest, ::testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A box that hands its paste a null clipboard, as the platform does when it has none.
class NullPasteBox : public ExtendedRTB
{
public:
    using ExtendedRTB::canInsertFromMimeData;
    using ExtendedRTB::insertFromMimeData;
};

TEST(ExtendedRTBPasteNullTest, NoClipboardDataPastesNothing)
{
    NullPasteBox box;
    box.SetText(QStringLiteral("bleibt"));
    box.selectAll();
    EXPECT_FALSE(box.canInsertFromMimeData(nullptr));
    // Both entry points must accept null without changing the selected text.
    box.insertFromMimeData(nullptr);
    box.PasteFrom(nullptr);
    EXPECT_EQ(box.GetText(), u"bleibt");
}

TEST(ExtendedRTBPasteLargeTest, VeryLargeTextIsCutToTheLimit)
{
    ExtendedRTB box;
    box.SetText(QStringLiteral("vorher "));
    box.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(cs::veryLargeText());

    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    const QString text = box.GetText();
    // The whole text, "vorher " included, is capped at MaxTextLimit characters.
    EXPECT_EQ(text.size(), ExtendedRTB::MaxTextLimit);
    EXPECT_TRUE(text.startsWith(u"vorher xxx"));
    // Cleared so the large text does not stay on the clipboard for later tests.
    QApplication::clipboard()->clear();
}

}  // namespace
