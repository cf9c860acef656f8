/*
 * Fills the number dialog and checks the typed number at OK. SetData must come before OnCreate,
 * since the titles and the spin range read its fields. Only a number from 1 to maxNumber_ ends the
 * dialog with result 1 and leaves that number in `number`.
 */
#include "search/FormGoto.h"

#include "platform/LeadingNumber.h"
#include "platform/widgets/MessageBox.h"

#include <limits>

void FormGoto::SetData(quint32 maxNumber, bool gotoMode)
{
    maxNumber_ = maxNumber;
    gotoMode_ = gotoMode;
}

quint32 FormGoto::ParseNumber(const QString& text)
{
    const qint64 value = LeadingNumber::read(text, std::numeric_limits<quint32>::max());
    return value < 0 ? 0 : quint32(value);
}

void FormGoto::OnCreate()
{
    setWindowTitle(gotoMode_ ? QStringLiteral("Eintrag direkt anwählen.") : QStringLiteral("Eintrag verschieben:"));
    label_1->setText(gotoMode_ ? QStringLiteral("Gehe zu Eintrag:") : QStringLiteral("Einfügen ab:"));
    updown_1->setRange(1, maxNumber_);
    updown_1->setBuddy(textb_1);
    updown_1->setPosition(1);
    textb_1->selectAll();
    textb_1->setFocus();
}

bool FormGoto::OnOk()
{
    number = ParseNumber(textb_1->text());
    // Empty or all-zero text parses to 0 and fails here just like a number above the range, e.g.
    // 75 with maxNumber_ 50; the dialog stays open.
    if (number < 1 || number > maxNumber_) {
        MessageBox::information(this, QStringLiteral("Fehlerhafte Eingabe."),
                                QStringLiteral("Der eingegebene Wert ist außerhalb des zulässigen Bereichs!"));
        return true;
    }
    EndDialog(1);
    return true;
}
