/*
 * Sorts a start's arguments into the action to take, the positional data file and entry number,
 * and the places of Qt's own options. Parse walks the arguments after the program name once and
 * sends each unknown dash argument through takeQtOption, which records the option's index and that
 * of its value. ApplicationArguments later picks those same indices out of argv, so it needs the
 * argv the parsed list was made from. Answer prints what Parse chose and gives the exit code.
 */
#include "mainwindow/StartOptions.h"

#include "preferences/ProgramInfo.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The name the refusal begins with and repeats in its hint, whatever argv[0] holds.
const QString kProgramName = QStringLiteral("notizenhorst");

// Flushes at once, so the text is out before the start ends.
void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// How an option of Qt's takes its value: none, the next argument, or also joined by "=".
enum class QtValue {
    None,
    Next,
    // Such an option takes "-style fusion" as well as "-style=fusion".
    NextOrJoined
};

struct QtOption {
    QStringView name;  // without its dash
    QtValue value;
};

// The options QApplication and QGuiApplication take, with those of their X11 platform.
constexpr std::array<QtOption, 24> kQtOptions = {{
    {u"platform", QtValue::Next},
    {u"platformpluginpath", QtValue::Next},
    {u"platformtheme", QtValue::Next},
    {u"plugin", QtValue::Next},
    {u"qmljsdebugger", QtValue::NextOrJoined},
    {u"qwindowgeometry", QtValue::Next},
    {u"qwindowicon", QtValue::Next},
    {u"qwindowtitle", QtValue::Next},
    {u"reverse", QtValue::None},
    {u"session", QtValue::NextOrJoined},
    {u"style", QtValue::NextOrJoined},
    {u"stylesheet", QtValue::NextOrJoined},
    {u"widgetcount", QtValue::None},
    {u"display", QtValue::Next},
    {u"geometry", QtValue::Next},
    {u"title", QtValue::Next},
    {u"icon", QtValue::Next},
    {u"name", QtValue::Next},
    {u"visual", QtValue::Next},
    {u"ncols", QtValue::Next},
    {u"cmap", QtValue::None},
    {u"nograb", QtValue::None},
    {u"dograb", QtValue::None},
    {u"sync", QtValue::None},
}};

// The refusal names the option as written, without a value joined to it.
QString unknownOption(const QString& argument)
{
    // For "-foo=bar" this gives "-foo"; an argument without "=" stays whole.
    return QStringLiteral("Unbekannte Option \"%1\".").arg(argument.section(u'=', 0, 0));
}

}  // namespace

QStringList StartOptions::RawArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

StartOptions StartOptions::Parse(const QStringList& arguments)
{
    StartOptions options;
    bool usage = false;
    bool version = false;
    bool optionsEnded = false;
    // Starts at 1 to pass the program name; takeQtOption may move i onto an option's value, and
    // the loop goes on behind it.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // After "--", anything not beginning with "-", and a lone "-", are positional.
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            options.positional_ << argument;
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"-h" || argument == u"--help") {
            usage = true;
        } else if (argument == u"-v" || argument == u"--version") {
            version = true;
        } else if (const QString error = options.takeQtOption(arguments, i); !error.isEmpty()) {
            if (options.error_.isEmpty())
                options.error_ = error;
        }
    }
    // Usage and version answer even beside a wrong option, as they end the start anyway.
    if (usage)
        options.action_ = Action::ShowUsage;
    else if (version)
        options.action_ = Action::ShowVersion;
    else if (!options.error_.isEmpty())
        options.action_ = Action::Refuse;
    return options;
}

QString StartOptions::takeQtOption(const QStringList& arguments, int& index)
{
    const QString& argument = arguments.at(index);
    // Qt reads "--name" as "-name".
    const QStringView written = QStringView(argument).sliced(argument.startsWith(u"--") ? 2 : 1);
    const qsizetype equals = written.indexOf(u'=');
    const QStringView name = equals < 0 ? written : written.first(equals);
    const auto option = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                                     [name](const QtOption& known) { return known.name == name; });
    // A joined value is allowed only for options that take one that way: "-reverse=1" and
    // "-platform=xcb" are refused.
    if (option == kQtOptions.end() || (equals >= 0 && option->value != QtValue::NextOrJoined))
        return unknownOption(argument);
    qtArgumentIndices_ << index;
    if (option->value == QtValue::None || equals >= 0)
        return {};
    // An option that takes the next argument and stands last has no value to take.
    if (index + 1 >= arguments.size())
        return QStringLiteral("Die Option \"%1\" braucht einen Wert.").arg(argument);
    // Moves index onto the value, so Parse's loop steps over it and the value never becomes
    // positional; for "-platform xcb" at 1 both 1 and 2 are recorded.
    qtArgumentIndices_ << ++index;
    return {};
}

std::vector<char*> StartOptions::ApplicationArguments(char** argv) const
{
    // A process started without even its name has none to hand on.
    std::vector<char*> taken;
    if (argv[0] != nullptr)
        taken.push_back(argv[0]);
    // The indices were taken in the parsed list, which RawArguments builds from argv one by one in
    // its order, so they point at the same arguments here.
    for (const int index : qtArgumentIndices_)
        taken.push_back(argv[index]);
    // Closed by a null pointer, as argv itself is.
    taken.push_back(nullptr);
    return taken;
}

QString StartOptions::UsageText()
{
    return QStringLiteral(
        "Aufruf: notizenhorst [OPTIONEN] [DATEI [EINTRAG]]\n"
        "\n"
        "Notizenhorst, ein Karteikasten für Notizen. Ohne DATEI öffnet es die zuletzt benutzte Datei.\n"
        "\n"
        "Argumente:\n"
        "  DATEI          die Notizenhorst-Datei, die geöffnet wird (.nhn, .nhb, .nhx oder .csv)\n"
        "  EINTRAG        die Nummer des Eintrags, der zuerst angezeigt wird\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     diese Hilfe anzeigen und beenden\n"
        "  -v, --version  die Programmversion anzeigen und beenden\n"
        "  -platform, -style, -reverse, ...\n"
        "                 die Optionen von Qt, siehe \"man notizenhorst\"\n"
        "  --             beendet die Optionen: was folgt, ist DATEI und EINTRAG,\n"
        "                 auch wenn es mit \"-\" beginnt\n"
        "\n"
        "Das Handbuch öffnet im Programm die Taste F1; \"man notizenhorst\" beschreibt den Aufruf.\n");
}

QString StartOptions::VersionText()
{
    return ProgramInfo::kNameAndVersion + u'\n';
}

// Run prints nothing and gives 0, like usage and version.
int StartOptions::Answer() const
{
    switch (action_) {
    case Action::ShowUsage: print(stdout, UsageText()); return 0;
    case Action::ShowVersion: print(stdout, VersionText()); return 0;
    case Action::Refuse:
        // Both %1 name the program: "notizenhorst: Unbekannte Option "-foo"." and then the hint to
        // its help.
        print(stderr, QStringLiteral("%1: %2\nAufrufhilfe: %1 --help\n").arg(kProgramName, error_));
        return kWrongArgumentsExitCode;
    case Action::Run: break;
    }
    return 0;
}
