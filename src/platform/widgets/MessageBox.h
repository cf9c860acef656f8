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

    // Where a box's word goes: shown in a box, or written to the error output where nobody is there
    // to answer one (the session manager's end of the program: the session goes on ending, and a box
    // would hold up what comes after it).
    enum class Report {
        InBox,
        ToErrorOutput
    };
    // While it lives, every box goes where `report` says, whoever asks (nested, the innermost
    // decides); a question on the error output takes its default answer, which keeps what it
    // guards. UI thread only.
    class Reporting
    {
    public:
        explicit Reporting(Report report);
        ~Reporting();
        Reporting(const Reporting&) = delete;
        Reporting& operator=(const Reporting&) = delete;

    private:
        Report before_;
    };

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
    static Answer write(const Request& request);
    static Answer show(QWidget* parent, const Request& request);
};
