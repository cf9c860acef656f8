#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The options of a start, "notizenhorst [OPTIONEN] [DATEI [EINTRAG]]", judged before anything
// needs a display: the usage and the version are printed and end the start, a wrong option ends
// it with its reason. Qt's own options ("-platform xcb", "-reverse", "-style=fusion", also with
// "--") go to the application object with their values and nowhere else; "--" ends the options,
// so a data file may begin with "-", and nothing behind it reaches Qt. What remains is the data
// file and the entry number (CommandLine).
class StartOptions
{
public:
    enum class Action {
        Run,          // open the window with the remaining arguments
        ShowUsage,    // print the usage and end
        ShowVersion,  // print the version and end
        Refuse,       // a wrong option: say so and end
    };

    // `arguments` begin with the program name.
    [[nodiscard]] static StartOptions Parse(const QStringList& arguments);
    // The process's arguments as given.
    [[nodiscard]] static QStringList RawArguments(int argc, const char* const* argv);

    Action action() const { return action_; }
    // The data file and the entry number, in the order given.
    const QStringList& positional() const { return positional_; }
    // Where Qt's options and their values stand among the parsed arguments, in order.
    const QList<int>& qtArgumentIndices() const { return qtArgumentIndices_; }
    // Why the arguments are refused, in German.
    const QString& error() const { return error_; }

    // The arguments for the application object: the program name and Qt's options from `argv`
    // (the arguments parsed), then the closing null pointer.
    [[nodiscard]] std::vector<char*> ApplicationArguments(char** argv) const;

    [[nodiscard]] static QString UsageText();
    [[nodiscard]] static QString VersionText();

    // Prints what the action asks for (usage and version to standard output, a refusal with
    // the hint to the usage to standard error); the exit code of a start that ends here.
    [[nodiscard]] int Answer() const;

    static constexpr int kWrongArgumentsExitCode = 2;

private:
    // Takes Qt's option at `index` and its value, moving `index` onto the value; why the
    // argument is refused when it is no option of Qt's or lacks its value, else empty.
    [[nodiscard]] QString takeQtOption(const QStringList& arguments, int& index);

    Action action_ = Action::Run;
    QStringList positional_;
    QList<int> qtArgumentIndices_;
    QString error_;
};
