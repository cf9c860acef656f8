#pragma once

#include <QDialog>

#include <initializer_list>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The modeless find dialog of the text boxes: a search text, whole-word and match-case options
// and "Weitersuchen"; with `withReplace` also a replacement text, "Ersetzen" and "Alle ersetzen".
// Every change and every request reaches the owner through FindReplace or Replace; the search
// always runs towards the end of the text.
class WFindReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WFindReplaceDialog(QWidget* owner, bool withReplace = false);

    QString FindText() const;
    QString ReplaceText() const;
    bool MatchCase() const;
    bool WholeWord() const;

    // Shows the dialog, or brings it back to the front, with the search text selected.
    void ShowFind();

signals:
    // `findNext` is true for a click on "Weitersuchen", false for a change of text or options.
    void FindReplace(bool findNext);
    // A click on "Ersetzen" (false) or "Alle ersetzen" (true).
    void Replace(bool all);

private:
    void setTabOrderOf(std::initializer_list<QWidget*> order);

    QLineEdit* text_;
    QLineEdit* replaceText_ = nullptr;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QPushButton* findNext_;
};
