/*
 * Applies the shared range rules to controls that each dialog owns and passes in, keeping no state
 * of its own. SetUp wires the option buttons and couples the two spin controls once. Open sets the
 * starting state, and OnOption switches the boxes as options are clicked. Read turns the checked
 * option into a Choice, whose Numbers gives the entries to handle, and ReadOrReport adds the error
 * message.
 */
#include "exchange/EntryRangeGroup.h"

#include "data/WDaten.h"
#include "exchange/EntryNumberList.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WUpDown.h"

#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// The same cap that EntryNumberList passes to LeadingNumber::read, so the from and to boxes and a
// typed list read numbers alike.
constexpr qint64 kNumberLimit = qint64(1) << 40;

void setRangeBoxesEnabled(const EntryRangeGroup::Controls& c, bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(c.from), static_cast<QWidget*>(c.to), static_cast<QWidget*>(c.fromSpin),
                       static_cast<QWidget*>(c.toSpin)})
        w->setEnabled(on);
}

}  // namespace

WArray<long> EntryRangeGroup::Choice::Numbers() const
{
    // In list mode this is the stored list, in typed order and with duplicates. Otherwise it is
    // the ascending run: first 3 and last 5 give 3, 4, 5, and the default first 0, last -1 gives
    // nothing.
    return listMode ? list : EntryNumberList::Expand(first, last);
}

void EntryRangeGroup::SetUp(const Controls& c, QObject* window, const std::function<void(int)>& onOption)
{
    QRadioButton* const options[] = {c.current, c.all, c.fromTo, c.list};
    // Each lambda captures its own i, so the buttons report 1 to 4 in the order current, all,
    // fromTo, list.
    for (int i = 0; i < 4; ++i)
        QObject::connect(options[i], &QRadioButton::clicked, window, [onOption, i] { onOption(i + 1); });
    // Digits only, so no sign can be typed; an empty box still passes and is refused by Read's
    // 1..count check.
    for (QLineEdit* box : {c.from, c.to})
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    // The arrows keep the first number from passing the last.
    QObject::connect(c.fromSpin, &WUpDown::aboutToStep, c.fromSpin, [c](qint64 position, int steps) {
        const qint64 next = position + steps;
        // A step that keeps from at or below to needs nothing. Otherwise to is pushed up to the
        // new value, or, when to already sits at its highest, from is set one below it. Example:
        // from 4, to 4, highest 10, one step up gives next 5, so to becomes 5.
        if (next <= c.toSpin->position())
            return;
        if (c.toSpin->position() == c.toSpin->highest())
            c.fromSpin->setPosition(c.toSpin->position() - 1);
        else
            c.toSpin->setPosition(next);
    });
    QObject::connect(c.toSpin, &WUpDown::aboutToStep, c.toSpin, [c](qint64 position, int steps) {
        const qint64 next = position + steps;
        // The mirror rule: a step that takes to below from moves from down to the new value, or,
        // when from is already 1, holds to at 1.
        if (next >= c.fromSpin->position())
            return;
        if (c.fromSpin->position() == 1)
            c.toSpin->setPosition(1);
        else
            c.fromSpin->setPosition(next);
    });
}

void EntryRangeGroup::Open(const Controls& c, unsigned count, bool listMode)
{
    setRangeBoxesEnabled(c, false);
    c.listText->setEnabled(false);
    // In list mode the caller supplies the entries, so every option is disabled and the spin
    // controls are left unset.
    if (listMode) {
        for (QRadioButton* option : {c.current, c.all, c.fromTo, c.list})
            option->setEnabled(false);
        return;
    }
    for (WUpDown* spin : {c.fromSpin, c.toSpin})
        spin->setRange(1, count);
    c.fromSpin->setBuddy(c.from);
    c.toSpin->setBuddy(c.to);
    c.fromSpin->setPosition(1);
    c.toSpin->setPosition(count);
    c.from->setText(QStringLiteral("1"));
    c.to->setText(QString::number(count));
    c.current->setChecked(true);
    // All needs at least two entries, and a range or a list at least three; with count 2 only
    // current and all are enabled.
    c.all->setEnabled(count > 1);
    c.fromTo->setEnabled(count > 2);
    c.list->setEnabled(count > 2);
}

void EntryRangeGroup::OnOption(const Controls& c, int option)
{
    // Option 3 enables only the range boxes and option 4 only the list box; options 1 and 2
    // disable both.
    setRangeBoxesEnabled(c, option == 3);
    c.listText->setEnabled(option == 4);
}

EntryRangeGroup::Choice EntryRangeGroup::Read(const Controls& c, const WDaten& data, bool callerListMode,
                                              const WArray<long>& callerList)
{
    Choice choice;
    const unsigned count = data.GetEntryCount();
    if (callerListMode) {
        choice.listMode = true;
        choice.list = callerList;
    } else if (c.current->isChecked()) {
        choice.first = choice.last = long(data.GetCurrentEntry());
    } else if (c.all->isChecked()) {
        choice.first = 1;
        choice.last = long(count);
    } else if (c.fromTo->isChecked()) {
        const qint64 first = LeadingNumber::read(c.from->text(), kNumberLimit);
        const qint64 last = LeadingNumber::read(c.to->text(), kNumberLimit);
        // A number outside the card index would only give empty records (and a huge range
        // would fill memory): refused like a typed list.
        choice.refused = first < 1 || first > qint64(count) || last < 1 || last > qint64(count);
        // The bounds are clamped to 0..count even when the choice is refused, so first and last
        // never exceed the card index.
        choice.first = long(qBound<qint64>(0, first, count));
        choice.last = long(qBound<qint64>(0, last, count));
    } else if (c.list->isChecked()) {
        choice.listMode = true;
        choice.refused = !EntryNumberList::Parse(c.listText->text(), count, choice.list);
    }
    // In list mode first and last index the list rather than naming entries: a list of three gives
    // 0 and 2, an empty one 0 and -1.
    if (choice.listMode) {
        choice.first = 0;
        choice.last = long(choice.list.size()) - 1;
    }
    return choice;
}

std::optional<EntryRangeGroup::Choice> EntryRangeGroup::ReadOrReport(QWidget* window, const Controls& controls,
                                                                     const WDaten& data, bool callerListMode,
                                                                     const WArray<long>& callerList)
{
    Choice choice = Read(controls, data, callerListMode, callerList);
    if (!choice.refused)
        return choice;
    MessageBox::information(window, QStringLiteral("Fehler"),
                            QStringLiteral("Die Eingabe der Einträge enthält wahrscheinlich unzulässige Angaben. "
                                           "Bitte korrigieren Sie diese."));
    return std::nullopt;
}
