/*
 * Shows one text read-only in a modeless window, with the card index's markup rendered and every
 * paragraph indented from both edges. The owner calls SetData before creating the window, and
 * SetText while it is open to replace the text. open_ is true from OnCreate until OnCloseQuery, so
 * a SetText outside that time only stores the text for the next opening. The font-size commands
 * resize the whole text and keep the new size in font_, which the next shown text starts from.
 */
#include "editor/FormBigView.h"

#include "data/WDaten.h"
#include "platform/LineEnds.h"
#include "platform/RichEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ReadableColours.h"
#include "settings/WSettings.h"

#include <QApplication>
#include <QTextBlockFormat>

#include <algorithm>

namespace {

// The paragraphs keep 0.05 inch (72 twips) from both edges.
constexpr qreal kIndentTwips = 72;

}  // namespace

void FormBigView::SetData(const WString& text, const QFont& font, const QColor& background, WDaten* cardIndex)
{
    text_ = text;
    font_ = font;
    background_ = background;
    cardIndex_ = cardIndex;
}

void FormBigView::OnCreate()
{
    open_ = true;
    rtb_main->SetTextLimit(0);
    // An empty settingsFile_ falls back to the default settings file.
    windowSettings_.Init(settingsFile_.isEmpty() ? WSettings::DefaultFilePath() : settingsFile_,
                         WString(kPlacementSection), this);
    // Only the maximized state is applied here.
    if (windowSettings_.LoadPosition() == WWindowSettings::kMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // A default-constructed QColor is invalid, so the text box then keeps its own background.
    if (background_.isValid())
        ReadableColours::SetBackground(rtb_main, background_);
    ShowText();
}

void FormBigView::SetText(const WString& text)
{
    text_ = text;
    if (open_)
        ShowText();
}

void FormBigView::ShowText()
{
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    rtb_main->document()->setDefaultFont(font_);
    rtb_main->SetText(LineEnds::toWidget(text_ + QStringLiteral("\r\n\r\n")));
    // The markup is rendered before the indent, and the indent is merged into every block, so
    // block properties other than the margins are kept.
    WDaten::RenderMarkup(rtb_main->document());
    RichEdit edit(*rtb_main->document());
    edit.select(0, -1);
    QTextBlockFormat indent;
    indent.setLeftMargin(kIndentTwips / RichEdit::TwipsPerUnit);
    indent.setRightMargin(kIndentTwips / RichEdit::TwipsPerUnit);
    edit.mergeBlockFormat(indent);
    // A fresh cursor at position 0 drops the selection used for formatting and leaves the caret at
    // the top.
    QTextCursor start(rtb_main->document());
    rtb_main->setTextCursor(start);
}

void FormBigView::ChangeFontSize(int points)
{
    RichEdit edit(*rtb_main->document());
    // The size of the text's first character decides, as the user sees it.
    edit.select(0, 1);
    // fontPointSize() is 0 when the character's format sets no size; font_'s size is then used.
    // For example, a first character at 12 pt with +1 gives 13, and 96 with +1 stays 96 after the
    // clamp.
    const qreal shown = edit.charFormat().fontPointSize();
    const int current = shown > 0 ? qRound(shown) : font_.pointSize();
    const int size = std::clamp(current + points, kSmallestPoints, kLargestPoints);
    // The size is merged over the whole text, so sizes that differ after rendering become one
    // size.
    edit.select(0, -1);
    QTextCharFormat format;
    format.setFontPointSize(size);
    edit.mergeCharFormat(format);
    rtb_main->setTextCursor(QTextCursor(rtb_main->document()));
    // Kept so that ShowText, through setDefaultFont, starts the next text at this size.
    font_.setPointSize(size);
}

void FormBigView::ShowLineSpacingHelp()
{
    MessageBox::information(this, QStringLiteral("Zeilenabstand"),
                            QStringLiteral("Der Zeilenabstand kann geändert werden, indem man den gesamten Text "
                                           "auswählt (Strg+A) und dann jeweils Strg+1 für 1-fachen, Strg+5 für "
                                           "1,5-fachen und Strg+2 für doppelten Zeilenabstand drückt."));
}

void FormBigView::SetLineSpacing(int percent)
{
    // Works on the window's current cursor, so only the paragraphs the user selected are changed.
    RichEdit edit(rtb_main->textCursor());
    QTextBlockFormat spacing;
    // Proportional height in percent: 100 is single spacing and 150 is one and a half lines.
    spacing.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    edit.mergeBlockFormat(spacing);
}

void FormBigView::OnMenuItem(int id)
{
    switch (id) {
    case kLargerFont: ChangeFontSize(1); break;
    case kSmallerFont: ChangeFontSize(-1); break;
    case kLineSpacing: ShowLineSpacingHelp(); break;
    // Other ids are ignored.
    default: break;
    }
}

bool FormBigView::OnCloseQuery()
{
    // Cleared first, so a SetText that arrives after closing does not redraw the closed window.
    open_ = false;
    // The placement is a convenience: a settings file that cannot be written loses nothing else.
    (void)windowSettings_.SaveAtClose();
    return false;
}
