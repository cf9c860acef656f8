#pragma once

#include <QString>
#include <QStringList>

// The options of a start, "notizenhorst [OPTIONEN] [DATEI [EINTRAG]]": the usage and the version
// are printed and end the start; "--" ends the options, so a data file may begin with "-". What
// remains is the data file and the entry number (CommandLine).
class StartOptions
{
public:
    enum class Action {
        Run,          // open the window with the remaining arguments
        ShowUsage,    // print the usage and end
        ShowVersion,  // print the version and end
        Refuse,       // a wrong option: say so and end
    };
    // A start's own options only, or Qt's as well: before the application object exists the
    // arguments still hold Qt's options (such as "-platform"), which are not refused then.
    enum class Unknown {
        Refuse,
        Ignore
    };

    // `arguments` begin with the program name.
    [[nodiscard]] static StartOptions Parse(const QStringList& arguments, Unknown unknown = Unknown::Refuse);
    // The process's arguments as given, before the application object takes Qt's own out.
    [[nodiscard]] static QStringList RawArguments(int argc, const char* const* argv);

    Action action() const { return action_; }
    // The data file and the entry number, in the order given.
    const QStringList& positional() const { return positional_; }
    // Why the arguments are refused, in German.
    const QString& error() const { return error_; }

    [[nodiscard]] static QString UsageText();
    [[nodiscard]] static QString VersionText();

    // Prints what the action asks for (usage and version to standard output, a refusal with
    // the hint to the usage to standard error); the exit code of a start that ends here.
    [[nodiscard]] int Answer() const;

    static constexpr int kWrongArgumentsExitCode = 2;

private:
    Action action_ = Action::Run;
    QStringList positional_;
    QString error_;
};
