/*
 * Runs search and replace over the card index. OnStart checks that a field is ticked and a search
 * text given, copies the options into the public fields and calls ReplaceInEntries. That loop
 * copies each entry and lets ReplaceInText change every ticked field in place. It writes the entry
 * back only when something was replaced, stamping its change time from clock_ when asked. SetData
 * must come first, since the run reads data_.
 */
#include "search/FormReplace.h"

#include "data/EntryTimeStamp.h"
#include "data/WDaten.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/TextRules.h"
#include "platform/widgets/MessageBox.h"

#include <utility>

// clock_ starts at the system clock; SetClock can swap it before a run.
FormReplace::FormReplace(DataChange::Recorder record) : clock_(&Clock::system()), record_(std::move(record)) {}

void FormReplace::SetData(WDaten* data, bool stampChangeTime)
{
    data_ = data;
    updateTimeStamp = stampChangeTime;
}

QList<int> FormReplace::ChosenFields() const
{
    const std::pair<QCheckBox*, int> fields[] = {
        {checkbox_1, SDaten::Text},     {checkbox_8, SDaten::Title},  {checkbox_2, SDaten::Author},
        {checkbox_3, SDaten::Keywords}, {checkbox_4, SDaten::Remark}, {checkbox_7, SDaten::Attachments},
    };
    QList<int> chosen;
    for (const auto& [box, field] : fields)
        if (box->isChecked())
            chosen.append(field);
    return chosen;
}

void FormReplace::OnStart()
{
    if (ChosenFields().isEmpty()) {
        MessageBox::information(this, QStringLiteral("Fehler"),
                                QStringLiteral("Es muss angegeben werden, was durchsucht werden soll!"));
        return;
    }
    // An empty search text would match everywhere and nowhere: it is refused like a missing field.
    if (textb_1->text().isEmpty()) {
        MessageBox::information(this, QStringLiteral("Fehler"),
                                QStringLiteral("Es muss angegeben werden, wonach gesucht werden soll!"));
        return;
    }
    wholeWord = checkbox_5->isChecked();
    matchCase = checkbox_6->isChecked();
    searchText = textb_1->text();
    // The replacement is passed through Cp1252::storable before use, while the search text is
    // taken as typed.
    replaceText = Cp1252::storable(textb_2->text());
    replaceCount = 0;
    ReplaceInEntries();
    // Recorded once per run, also when nothing was replaced.
    record_();
    MessageBox::information(this, QStringLiteral("Fertig"),
                            QStringLiteral("Das Suchen/Ersetzen ist abgeschlossen!\r\nEs wurden %1 Begriffe gefunden "
                                           "und ersetzt.")
                                .arg(replaceCount));
    EndDialog(1);
}

void FormReplace::ReplaceInEntries()
{
    const unsigned count = data_ ? data_->GetEntryCount() : 0;
    // E.g. 500 entries give the range 0 to 499, and the bar reaches its end at the last entry.
    progb_1->setRange(0, int(count) - 1);
    progb_1->setValue(0);
    progb_1->show();
    for (unsigned i = 0; i < count; ++i) {
        SDaten entry = data_->GetEntry(long(i));
        quint32 replaced = 0;
        for (int field : ChosenFields())
            replaced += ReplaceInText(entry[field], searchText, replaceText, matchCase, wholeWord);
        // An entry without a replacement is left exactly as it was, its time stamp included.
        if (replaced > 0) {
            if (updateTimeStamp)
                entry[SDaten::TimeStamps] = EntryTimeStamp::Changed(entry[SDaten::TimeStamps], clock_->localNow());
            data_->SetEntry(entry, long(i));
            replaceCount += replaced;
        }
        progb_1->setValue(int(i));
    }
}

quint32 FormReplace::ReplaceInText(WString& text, const QString& search, const QString& replace, bool matchCase,
                                   bool wholeWord)
{
    // With an empty search `end` would equal `at`, so the loop would find the same place again and
    // never move on.
    if (search.isEmpty())
        return 0;
    QString result;
    qsizetype copied = 0;  // text[0, copied) has gone into `result`, replaced
    quint32 count = 0;
    for (qsizetype at = TextRules::find(text, search, 0, !matchCase); at >= 0;
         at = TextRules::find(text, search, at, !matchCase)) {
        const qsizetype end = at + search.size();
        if (wholeWord) {
            // The left neighbour is that of the text as replaced so far: behind a replacement it
            // is the replacement's last character.
            const bool leftHolds = at > copied ? TextRules::isTextBoxDelimiter(text[at - 1])
                                               : result.isEmpty() || TextRules::isTextBoxDelimiter(result.back());
            const bool rightHolds = end >= text.size() || TextRules::isTextBoxDelimiter(text[end]);
            if (!leftHolds || !rightHolds) {
                // A rejected match moves on by one character, so a later match that starts inside
                // it is still found.
                ++at;
                continue;
            }
        }
        // E.g. "cat catalog" with whole word "cat" and "dog": at 0 both sides hold and "dog" goes
        // in; at 4 the right neighbour "a" fails, so the result is "dog catalog" with count 1.
        result += QStringView(text).sliced(copied, at - copied);
        result += replace;
        copied = end;
        at = end;
        ++count;
    }
    // With no match the text is left as it was, not rebuilt.
    if (count > 0) {
        result += QStringView(text).sliced(copied);
        text = WString(result);
    }
    return count;
}
