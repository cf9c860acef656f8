/*
 * Edits one foreign word and its meaning. SetData, called before opening, picks new or change mode
 * and fills the public fields that OnCreate puts into the boxes. OK converts both texts to their
 * storable form and ends with 1 only when neither is empty afterwards.
 */
#include "editor/FormEditFWort.h"

#include "platform/Cp1252.h"
#include "platform/widgets/MessageBox.h"

const QString FormEditFWort::kRefusedTitle = QStringLiteral("Fehler.");
const QString FormEditFWort::kRefusedText = QStringLiteral("Die Eingabe ist fehlerhaft!");

void FormEditFWort::SetData(bool change, const WString& word, const WString& meaning)
{
    change_ = change;
    // In new mode the fields are cleared, so nothing from an earlier use of the same editor
    // instance appears in the boxes.
    fremdwort = change ? word : WString();
    bedeutung = change ? meaning : WString();
}

void FormEditFWort::OnCreate()
{
    setWindowTitle(change_ ? QStringLiteral("Eintrag ändern.") : QStringLiteral("Neues Fremdwort eingeben."));
    textb_f->setText(fremdwort);
    textb_d->setText(bedeutung);
    textb_f->setFocus();
}

void FormEditFWort::OnOk()
{
    // The list keeps what its file can hold.
    fremdwort = WString(Cp1252::storable(textb_f->text()));
    bedeutung = WString(Cp1252::storable(textb_d->text()));
    // The check comes after the conversion, so a text that becomes empty is refused too; the
    // dialog stays open and the fields keep the converted text.
    if (fremdwort.isEmpty() || bedeutung.isEmpty()) {
        MessageBox::information(this, kRefusedTitle, kRefusedText);
        return;
    }
    EndDialog(1);
}
