/*
 * Edits four blank-line counts in boxes linked to spinners and redraws a sample preview after each
 * accepted change. OnCreate sets each spinner's range and reset position while filling_ silences
 * the change handler. It then types the handed-in counts into the boxes, so they pass the same
 * checks as user input. OK copies the boxes into counts; cancel leaves counts as they were handed
 * in.
 */
#include "exchange/FormExportFormat.h"

#include "exchange/EntryLayout.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/MessageBox.h"

#include <QTextCursor>

namespace {

int numberIn(const QLineEdit* box)
{
    return int(LeadingNumber::read(box->text(), 1000000));
}

}  // namespace

void FormExportFormat::SetData(int afterHeading, int afterCaption, int betweenSections, int betweenEntries)
{
    counts = {afterHeading, afterCaption, betweenSections, betweenEntries};
}

void FormExportFormat::SetData(const BlankLineCounts& handedIn)
{
    counts = handedIn;
}

QLineEdit* FormExportFormat::box(int index) const
{
    QLineEdit* const boxes[] = {textb_1, textb_2, textb_3, textb_4};
    // index must be 0..3; the same index picks the box here and the spinner in spin().
    return boxes[index];
}

WUpDown* FormExportFormat::spin(int index) const
{
    WUpDown* const spins[] = {updown_1, updown_2, updown_3, updown_4};
    return spins[index];
}

void FormExportFormat::OnCreate()
{
    rtb_1->SetTextLimit(0);
    // The spin controls show their start positions silently; the counts then go in as typed
    // text, so a count out of range is reported and put back like a typed one.
    filling_ = true;
    for (int i = 0; i < 4; ++i) {
        const BlankLineCounts::Range& range = BlankLineCounts::kRanges[i];
        spin(i)->setRange(range.lowest, range.highest);
        spin(i)->setPosition(range.reset);
        spin(i)->setBuddy(box(i));
    }
    filling_ = false;
    for (int i = 0; i < 4; ++i)
        box(i)->setText(QString::number(counts.at(i)));
    BuildLayoutPreview();
}

BlankLineCounts FormExportFormat::countsInBoxes() const
{
    // The counts come from the boxes rather than from counts, so the preview and OK follow what is
    // typed.
    BlankLineCounts read;
    for (int i = 0; i < 4; ++i)
        read.at(i) = numberIn(box(i));
    return read;
}

void FormExportFormat::OnCountChanged(int index)
{
    if (filling_)
        return;
    // An allowed count only redraws the preview. A value above the highest shows the limits and
    // puts the reset value back; setting that text fires this handler again with the reset value.
    if (BlankLineCounts::IsAllowed(index, numberIn(box(index)))) {
        BuildLayoutPreview();
        return;
    }
    const BlankLineCounts::Range& range = BlankLineCounts::kRanges[index];
    MessageBox::information(this, QStringLiteral("Fehler"),
                            QStringLiteral("Die Eingabe liegt außerhalb des gültigen Wertebereichs. Es sind nur Werte "
                                           "von %1-%2 zulässig!")
                                .arg(range.lowest)
                                .arg(range.highest));
    box(index)->setText(QString::number(range.reset));
}

void FormExportFormat::BuildLayoutPreview()
{
    QTextDocument* document = rtb_1->document();
    // The preview is rebuilt from an empty document and scrolled back to its start.
    document->clear();
    QTextCursor cursor(document);
    EntryLayout::AppendPreview(cursor, countsInBoxes());
    cursor.movePosition(QTextCursor::Start);
    rtb_1->setTextCursor(cursor);
    rtb_1->ensureCursorVisible();
}

void FormExportFormat::OnOk()
{
    counts = countsInBoxes();
    EndDialog(1);
}

void FormExportFormat::OnCancel()
{
    EndDialog(0);
}
