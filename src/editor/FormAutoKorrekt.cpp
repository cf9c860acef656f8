/*
 * Runs the dialog that edits the autocorrect rules. SetData hands in the rule list, the settings
 * and a proposed wrong form before OnCreate sets up the two-column view. Each add or delete goes
 * straight to the WKorrekt object, and the view is refilled from it. The rules are saved when the
 * dialog is finished or closed.
 */
#include "editor/FormAutoKorrekt.h"

#include "editor/WordListLook.h"
#include "editor/WKorrekt.h"
#include "editor/WordListSaving.h"
#include "platform/Cp1252.h"
#include "platform/TextRules.h"
#include "platform/widgets/MessageBox.h"
#include "settings/WSettings.h"

const QString FormAutoKorrekt::kDuplicateTitle = QStringLiteral("Doppelter Eintrag.");
const QString FormAutoKorrekt::kDuplicateText =
    QStringLiteral("Der Eintrag existiert bereits und wurde daher nicht hinzugefügt!");

void FormAutoKorrekt::SetData(WKorrekt* korrekt, WSettings* settings, const WString& proposal)
{
    korrekt_ = korrekt;
    settings_ = settings;
    proposal_ = proposal;
}

void FormAutoKorrekt::OnCreate()
{
    if (!proposal_.isEmpty())
        textb_falsch->setText(proposal_);
    // Without settings the view keeps its default look.
    if (settings_)
        WordListLook::FromSettings(*settings_).Apply(lv_1, {lv_1, textb_falsch, textb_richtig});
    SetUpColumns();
    FillList();
}

void FormAutoKorrekt::SetUpColumns()
{
    lv_1->SetFullRowSelect(true);
    lv_1->SetColumnSortEnabled(true);
    lv_1->InsertColumn(0, QStringLiteral("Falsches Wort"));
    lv_1->InsertColumn(1, QStringLiteral("Richtiges Wort"));
    // The viewport has no size before the window is shown; the frame's inside has.
    const int width = (lv_1->contentsRect().width() - 1) / 2 - 10;
    lv_1->SetColumnWidth(0, width);
    lv_1->SetColumnWidth(1, width);
}

void FormAutoKorrekt::FillList()
{
    lv_1->DeleteAllItems();
    // Without a rule list the view stays empty and the status bar is cleared.
    const unsigned count = korrekt_ ? korrekt_->GetCount() : 0;
    if (count == 0) {
        statusb->showMessage(QString());
        return;
    }
    QList<QStringList> rows;
    rows.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const SKorrekt rule = korrekt_->GetPair(i);
        rows.append({rule.falsch, rule.richtig});
    }
    // All rows go in at once, then are sorted by wrong form ascending.
    lv_1->AddItems(rows);
    (void)lv_1->SortColumn(0, true);  // sorting is on and the column exists
    statusb->showMessage(QStringLiteral(" %1 Einträge.").arg(count));
}

WString FormAutoKorrekt::RuleForm(const QString& typed)
{
    // The enable check and OnAdd share this form, so the button's state matches what would be
    // stored.
    return WString(TextRules::foldedAZ(Cp1252::storable(WString(typed).Trim())));
}

void FormAutoKorrekt::OnTextChange()
{
    // A form of blanks alone would be an empty form, which never corrects anything.
    cb_add->setEnabled(!RuleForm(textb_falsch->text()).isEmpty() && !RuleForm(textb_richtig->text()).isEmpty());
}

void FormAutoKorrekt::OnListClick()
{
    cb_del->setEnabled(lv_1->GetSelectedItem() >= 0);
}

void FormAutoKorrekt::OnAdd()
{
    const SKorrekt rule{RuleForm(textb_falsch->text()), RuleForm(textb_richtig->text())};
    if (!korrekt_ || rule.falsch.isEmpty() || rule.richtig.isEmpty())
        return;
    // A duplicate keeps both fields filled, so the user can change them.
    if (!korrekt_->AddPair(rule)) {
        MessageBox::information(this, kDuplicateTitle, kDuplicateText);
        return;
    }
    FillList();
    textb_falsch->clear();
    textb_richtig->clear();
    textb_falsch->setFocus();
}

void FormAutoKorrekt::OnDelete()
{
    const int row = lv_1->GetSelectedItem();
    // The row's two forms name the rule: of two rules with the same wrong form, the one chosen goes.
    if (korrekt_ && row >= 0)
        korrekt_->RemoveRule({WString(lv_1->GetItemText(row, 0)), WString(lv_1->GetItemText(row, 1))});
    FillList();
    // Refilling drops the selection, so Delete waits for a new click.
    cb_del->setEnabled(false);
}

void FormAutoKorrekt::SaveRules()
{
    if (!korrekt_)
        return;
    // SavePairs fills the error text that the report shows with the file's path.
    if (QString error; !korrekt_->SavePairs(&error))
        WordListSaving::ReportFailure(this, korrekt_->GetFilePath(), error);
}

void FormAutoKorrekt::OnDone()
{
    SaveRules();
    EndDialog(0);
}

bool FormAutoKorrekt::OnCloseQuery()
{
    // Closing through the close box saves too, just as OnDone does.
    SaveRules();
    return false;
}
