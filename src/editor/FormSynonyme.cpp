/*
 * OpenFor looks up the foreign-word pairs related to the trimmed selection and either shows the
 * "Nichts gefunden" box or hands the pairs to the window and opens it. On creation the window
 * restores its placement and list look from the settings file, then lists the words of the pairs.
 * Selecting a word puts its meanings in the status bar, and ShowMeanings opens them numbered. The
 * placement is stored when the window closes.
 */
#include "editor/FormSynonyme.h"

#include "editor/WordListLook.h"
#include "editor/MeaningsText.h"
#include "editor/WordListBox.h"
#include "editor/WFremd.h"
#include "editor/WindowPlace.h"
#include "platform/widgets/MessageBox.h"

#include <QSet>

const QString FormSynonyme::kNothingFoundTitle = QStringLiteral("Nichts gefunden");
const QString FormSynonyme::kNothingFoundText = QStringLiteral("Es konnten keine passenden Synonyme gefunden werden.");

void FormSynonyme::SetData(const WArray<WString>& matches)
{
    matches_ = matches;
}

void FormSynonyme::OpenFor(FormSynonyme& window, QWidget* owner, const WFremd& fremd, const WString& selection)
{
    const WArray<WString> matches = fremd.CollectMatches(selection.Trim());
    if (matches.isEmpty()) {
        MessageBox::information(owner, kNothingFoundTitle, kNothingFoundText);
        return;
    }
    window.SetData(matches);
    (void)window.Create(owner);  // a modeless window always opens
}

void FormSynonyme::OnCreate()
{
    const QString settingsFile = WindowPlace::SettingsFile(settingsFile_);
    WindowPlace::Restore(windowSettings_, this, settingsFile, kPlacementSection);
    if (const std::optional<WordListLook> look = WordListLook::FromFile(settingsFile))
        look->Apply(lb_1, {lb_1});
    FillList();
    lb_1->setFocus();
}

void FormSynonyme::FillList()
{
    // Each word once, ignoring case; of two spellings the first one stays.
    QStringList words;
    QSet<QString> seen;
    // Words sit at the odd indexes of the meaning, word list, so starting at 1 and stepping by 2
    // skips the meanings. With {m1, "Bar", m2, "bar"} only "Bar" is listed, since both fold to
    // "bar".
    for (qsizetype i = 1; i < matches_.size(); i += 2) {
        const QString folded = matches_[i].toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(folded);
            words.append(matches_[i]);
        }
    }
    WordListBox::Fill(lb_1, words);
    // Clears the meanings of the previously selected word from the status bar.
    statusb->clearMessage();
}

WString FormSynonyme::GetMeanings(const WString& word) const
{
    // A listed word is the first of its spellings, so this exact match finds that spelling's
    // meaning.
    for (qsizetype i = 1; i < matches_.size(); i += 2)
        if (matches_[i] == word)
            return matches_[i - 1];
    return WString();
}

void FormSynonyme::OnListSelect()
{
    const QString word = WordListBox::SelectedText(lb_1);
    // Clearing the selection leaves the last message standing.
    if (!word.isEmpty())
        statusb->showMessage(GetMeanings(WString(word)));
}

void FormSynonyme::ShowMeanings()
{
    const QString word = WordListBox::SelectedText(lb_1);
    if (!word.isEmpty())
        MeaningsText::Show(this, WString(word), GetMeanings(WString(word)));
}

bool FormSynonyme::OnCloseQuery()
{
    WindowPlace::Store(windowSettings_);
    return false;
}
