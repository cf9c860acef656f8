#include "mainwindow/StartOptions.h"

#include "preferences/ProgramInfo.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

const QString kProgramName = QStringLiteral("notizenhorst");

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

QStringList StartOptions::RawArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

StartOptions StartOptions::Parse(const QStringList& arguments, Unknown unknown)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption usage(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(usage);
    parser.addOption(version);
    const bool parsed = parser.parse(arguments);

    StartOptions options;
    options.positional_ = parser.positionalArguments();
    // Usage and version answer even beside a wrong option, as they end the start anyway.
    if (parser.isSet(usage))
        options.action_ = Action::ShowUsage;
    else if (parser.isSet(version))
        options.action_ = Action::ShowVersion;
    else if (!parsed && unknown == Unknown::Refuse) {
        options.action_ = Action::Refuse;
        const QStringList names = parser.unknownOptionNames();
        options.error_ = names.isEmpty() ? parser.errorText()
                                         : QStringLiteral("Unbekannte Option \"%1\".")
                                               .arg(names.first().size() == 1 ? u'-' + names.first()
                                                                              : QStringLiteral("--") + names.first());
    }
    return options;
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
        "  --             beendet die Optionen: was folgt, ist DATEI und EINTRAG,\n"
        "                 auch wenn es mit \"-\" beginnt\n"
        "\n"
        "Das Handbuch öffnet im Programm die Taste F1; \"man notizenhorst\" beschreibt den Aufruf.\n");
}

QString StartOptions::VersionText()
{
    return ProgramInfo::kNameAndVersion + u'\n';
}

int StartOptions::Answer() const
{
    switch (action_) {
    case Action::ShowUsage: print(stdout, UsageText()); return 0;
    case Action::ShowVersion: print(stdout, VersionText()); return 0;
    case Action::Refuse:
        print(stderr, QStringLiteral("%1: %2\nAufrufhilfe: %1 --help\n").arg(kProgramName, error_));
        return kWrongArgumentsExitCode;
    case Action::Run: break;
    }
    return 0;
}
