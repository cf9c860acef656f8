#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's message boxes: German buttons ("&Ja" and "&Nein" with their keyboard letters, as in
// Qt's own German boxes), and the text is always shown as plain text, so user data in a box is never
// read as markup or as a format string.
class MessageBox
{
public:
    enum class Kind {
        Information,
        Warning,
        Error,
        YesNo,
        YesNoCancel
    };
    enum class Answer {
        Ok,
        Yes,
        No,
        Cancel
    };

    // What a box asks; a test hook receives it instead of a shown box.
    struct Request {
        Kind kind;
        QString title;
        QString text;
        Answer defaultAnswer;
    };
    using Hook = std::function<Answer(const Request&)>;

    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void error(QWidget* parent, const QString& title, const QString& text);
    // Every question names the answer that Return gives (its default), so the choice stands where
    // the question is asked: a question that guards something the user cannot get back (a file, typed
    // work) defaults to the answer that keeps it.
    // Yes or No; the close box and Escape count as No.
    [[nodiscard]] static Answer yesNo(QWidget* parent, const QString& title, const QString& text, Answer defaultAnswer);
    // Yes, No or Cancel; the close box and Escape count as Cancel.
    [[nodiscard]] static Answer yesNoCancel(QWidget* parent, const QString& title, const QString& text,
                                            Answer defaultAnswer);

    // While a hook is set, every box goes to it and nothing is shown (MessageBoxHook sets it in tests).
    // Returns the hook it replaces.
    [[nodiscard]] static Hook setHook(Hook hook);
    static bool hasHook();

private:
    static Answer ask(QWidget* parent, const Request& request);
    static Answer show(QWidget* parent, const Request& request);
};
