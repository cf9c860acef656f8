/*
 * Builds the find dialog in code on a grid and turns every user step into a signal. Typing in the
 * search text and toggling either option emit FindReplace(false), the find button emits
 * FindReplace(true), and the two replace buttons emit Replace. With a replacement row the grid is
 * rearranged: row 1 takes the replacement text and the options and cancel move down. The getters
 * read the controls when asked, so the owner always sees their state at the moment of the signal.
 */
#include "platform/widgets/WFindReplaceDialog.h"

#include "platform/widgets/FocusReturn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

WFindReplaceDialog::WFindReplaceDialog(QWidget* owner, bool withReplace)
    : QDialog(owner),
      text_(new QLineEdit(this)),
      wholeWord_(new QCheckBox(QStringLiteral("Nur ganzes &Wort suchen"), this)),
      matchCase_(new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung"), this)),
      findNext_(new QPushButton(QStringLiteral("&Weitersuchen"), this))
{
    setWindowTitle(QStringLiteral("Suchen"));
    setModal(false);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* label = new QLabel(QStringLiteral("Suchen &nach:"), this);
    label->setBuddy(text_);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(text_, 0, 1);
    grid->addWidget(findNext_, 0, 2);
    grid->addWidget(wholeWord_, 1, 0, 1, 2);
    grid->addWidget(cancel, 1, 2);
    grid->addWidget(matchCase_, 2, 0, 1, 2);
    findNext_->setDefault(true);
    // Starts disabled: the handler below enables it only while the search text is not empty, and
    // the replace buttons follow the same text.
    findNext_->setEnabled(false);
    connect(text_, &QLineEdit::textChanged, this, [this](const QString& text) {
        findNext_->setEnabled(!text.isEmpty());
        // Each edit, not only a click, reaches the owner, with false to tell it apart from a
        // request for the next match.
        emit FindReplace(false);
    });
    connect(wholeWord_, &QCheckBox::toggled, this, [this] { emit FindReplace(false); });
    connect(matchCase_, &QCheckBox::toggled, this, [this] { emit FindReplace(false); });
    connect(findNext_, &QPushButton::clicked, this, [this] { emit FindReplace(true); });
    // Cancel only hides the dialog: the object and its texts remain, and ShowFind can bring it
    // back with the last search.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
    text_->setObjectName(QStringLiteral("findText"));
    findNext_->setObjectName(QStringLiteral("findNext"));
    if (!withReplace)
        return;
    setWindowTitle(QStringLiteral("Ersetzen"));
    replaceText_ = new QLineEdit(this);
    replaceText_->setObjectName(QStringLiteral("replaceText"));
    auto* replaceLabel = new QLabel(QStringLiteral("Ersetzen &durch:"), this);
    replaceLabel->setBuddy(replaceText_);
    auto* replace = new QPushButton(QStringLiteral("&Ersetzen"), this);
    replace->setObjectName(QStringLiteral("replace"));
    auto* replaceAll = new QPushButton(QStringLiteral("&Alle ersetzen"), this);
    replaceAll->setObjectName(QStringLiteral("replaceAll"));
    // These three are taken out before being placed in lower rows: the replacement row takes row 1
    // and "Alle ersetzen" row 2, so the options end in rows 2 and 3 and cancel in row 3.
    grid->removeWidget(wholeWord_);
    grid->removeWidget(cancel);
    grid->removeWidget(matchCase_);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(replaceText_, 1, 1);
    grid->addWidget(replace, 1, 2);
    grid->addWidget(replaceAll, 2, 2);
    grid->addWidget(wholeWord_, 2, 0, 1, 2);
    grid->addWidget(matchCase_, 3, 0, 1, 2);
    grid->addWidget(cancel, 3, 2);
    for (QPushButton* button : {replace, replaceAll}) {
        button->setEnabled(false);
        // The button is the connection's context, so each lambda works on the button it captured.
        connect(text_, &QLineEdit::textChanged, button,
                [button](const QString& text) { button->setEnabled(!text.isEmpty()); });
    }
    // The texts first, then the options, then the buttons: what is typed after the search text
    // goes into the replacement, not into an option.
    setTabOrderOf({text_, replaceText_, wholeWord_, matchCase_, findNext_, replace, replaceAll, cancel});
    connect(replace, &QPushButton::clicked, this, [this] { emit Replace(false); });
    connect(replaceAll, &QPushButton::clicked, this, [this] { emit Replace(true); });
}

void WFindReplaceDialog::setTabOrderOf(std::initializer_list<QWidget*> order)
{
    // Links each widget to the one before it: for {a, b, c} it sets a before b, then b before c.
    for (auto next = order.begin() + 1; next < order.end(); ++next)
        setTabOrder(*(next - 1), *next);
}

QString WFindReplaceDialog::ReplaceText() const
{
    // Null when the dialog was built without replacement, which then reads as an empty text.
    return replaceText_ ? replaceText_->text() : QString();
}

QString WFindReplaceDialog::FindText() const
{
    return text_->text();
}

bool WFindReplaceDialog::MatchCase() const
{
    return matchCase_->isChecked();
}

bool WFindReplaceDialog::WholeWord() const
{
    return wholeWord_->isChecked();
}

void WFindReplaceDialog::ShowFind()
{
    FocusReturn::ShowInFront(this);
    // The old search text is selected, so typing at once replaces it.
    text_->selectAll();
    text_->setFocus();
}
