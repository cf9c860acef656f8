/*
 * Fills and reads the search dialog. SetData supplies the card index, the shared functions and the
 * first term before Create, and OnCreate fills both field lists and puts the term into the first
 * box. OnOk copies every control into the public members and ends with 1 only when the first term
 * is not empty. The keyword chooser button is enabled only while the first field is index 0 and a
 * chooser is available, either one set from outside or the dialog's own FormStichwahl over data_.
 */
#include "search/FormSuchen.h"

#include "lists/FormStichwahl.h"
#include "platform/widgets/MessageBox.h"

void FormSuchen::SetData(WDaten* data, WSharedFunctions* sharedFunctions, const WString& initialTerms)
{
    data_ = data;
    sharedFunctions_ = sharedFunctions;
    searchTerm1 = initialTerms;
}

const QStringList& FormSuchen::FieldItems()
{
    // The list is built once on the first call and shared by both combo boxes.
    static const QStringList items = {
        QStringLiteral("Stichworte/Suchbegriffe"),
        QStringLiteral("Anmerkung/Text"),
        QStringLiteral("Überschriften"),
        QStringLiteral("Autor/Quelle"),
        QStringLiteral("sonstige Vermerke"),
        QStringLiteral("Verknüpfungen"),
        QStringLiteral("alles durchsuchen, ohne Verknüpfungen"),
        QStringLiteral("alles durchsuchen, mit Verknüpfungen"),
    };
    return items;
}

SearchParameters FormSuchen::Parameters() const
{
    SearchParameters p;
    p.searchTerm1 = searchTerm1;
    p.searchField1 = searchField1;
    p.andLinked1 = andLinked1;
    p.wholeWord1 = wholeWord1;
    p.matchCase1 = matchCase1;
    p.searchTerm2 = searchTerm2;
    p.searchField2 = searchField2;
    p.andLinked2 = andLinked2;
    p.wholeWord2 = wholeWord2;
    p.matchCase2 = matchCase2;
    p.extendedSearch = extendedSearch;
    return p;
}

void FormSuchen::OnCreate()
{
    // The mode is reset here, so the first OnExtend always switches to the extended block.
    extendedSearch = false;
    combo_1->addItems(FieldItems());
    combo_2->addItems(FieldItems());
    textb_1->setText(searchTerm1);
    combo_1->setCurrentIndex(0);
    combo_2->setCurrentIndex(0);
    // Calling the handler directly sets the chooser button's state without relying on a change
    // signal.
    OnFieldSelect();
    textb_1->setFocus();
}

void FormSuchen::OnKeywordChooser()
{
    if (!HasKeywordChooser())
        return;
    // A chooser set from outside takes precedence over the dialog's own; a cancelled choice
    // (nullopt) leaves the first box as it was.
    if (const std::optional<QString> chosen = keywordChooser_ ? keywordChooser_(this) : RunOwnKeywordChooser())
        textb_1->setText(*chosen);
}

std::optional<QString> FormSuchen::RunOwnKeywordChooser()
{
    // Made for this one run, so it opens with its defaults.
    FormStichwahl chooser;
    chooser.SetData(data_, sharedFunctions_, false, WString(), false);
    // A result of 0 counts as cancelled.
    if (chooser.Create(this) == 0)
        return std::nullopt;
    return QString(chooser.chosenKeywords);
}

void FormSuchen::OnFieldSelect()
{
    // Keywords can only be chosen for field 0, the first item of FieldItems.
    cb_sel->setEnabled(HasKeywordChooser() && combo_1->currentIndex() == 0);
}

void FormSuchen::OnExtend()
{
    // Each click flips the mode, and the button text and the second block follow it.
    extendedSearch = !extendedSearch;
    cb_ext->setText(extendedSearch ? QStringLiteral("<< &Einfach") : QStringLiteral(">> &Erweitert"));
    EnableSecondBlock(extendedSearch);
}

void FormSuchen::EnableSecondBlock(bool on)
{
    for (QWidget* control :
         {static_cast<QWidget*>(textb_2), static_cast<QWidget*>(combo_2), static_cast<QWidget*>(optb_1),
          static_cast<QWidget*>(optb_2), static_cast<QWidget*>(checkbox_ww2), static_cast<QWidget*>(checkbox_mc2)})
        control->setEnabled(on);
}

void FormSuchen::OnOk()
{
    searchTerm1 = textb_1->text();
    searchField1 = combo_1->currentIndex();
    searchTerm2 = textb_2->text();
    searchField2 = combo_2->currentIndex();
    // andLinked takes the state of the first button of each pair, the one SetupWindow presets.
    andLinked1 = optb_und->isChecked();
    andLinked2 = optb_1->isChecked();
    wholeWord1 = checkbox_ww1->isChecked();
    wholeWord2 = checkbox_ww2->isChecked();
    matchCase1 = checkbox_mc1->isChecked();
    matchCase2 = checkbox_mc2->isChecked();
    // The members are stored before this check, so after a refusal they already hold the entered
    // values, and the dialog stays open with focus on the first box.
    if (searchTerm1.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Fehlende Eingabe"),
                                QStringLiteral("Sie müssen einen Suchbegriff eingeben!"));
        textb_1->setFocus();
        return;
    }
    EndDialog(1);
}

void FormSuchen::OnCancel()
{
    EndDialog(0);
}
