#include "mainwindow/MainWindowFixture.h"
#include "support/FileBytes.h"
#include "support/OpenedUrls.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using namespace mainwindowtest;

const QString kManual = QStringLiteral("hilfe/index.html");

// The help command with its own program folder and share folder, either of which may hold the
// manual: beside the program as in the build, in the share folder as when installed.
class MainWindowHelp : public MainWindowTest
{
protected:
    enum class Manual {
        BesideTheProgram,
        InTheShareFolder,
        Missing
    };

    QString programFolder() const { return dir.filePath(QStringLiteral("programm/bin")); }
    QString shareFolder() const { return dir.filePath(QStringLiteral("programm/share/notizenhorst")); }
    QString manualIn(const QString& folder) const { return QDir(folder).filePath(kManual); }

    void startWithManual(Manual place)
    {
        for (const QString& folder : {programFolder(), shareFolder()}) {
            QFile::remove(manualIn(folder));
            QDir().mkpath(QFileInfo(manualIn(folder)).absolutePath());
        }
        if (place == Manual::BesideTheProgram)
            writeFileBytes(manualIn(programFolder()), "<html></html>");
        if (place == Manual::InTheShareFolder)
            writeFileBytes(manualIn(shareFolder()), "<html></html>");
        start();
        window->SetProgramPaths(AppPaths(programFolder(), dir.filePath(QStringLiteral("config")), shareFolder()));
    }
};

TEST_F(MainWindowHelp, F1OpensTheManualWithTheDesktopsBrowser)
{
    const struct {
        const char* name;
        Manual place;
        bool besideTheProgram;
    } cases[] = {
        {"run from the build", Manual::BesideTheProgram, true},
        {"installed", Manual::InTheShareFolder, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWithManual(c.place);
        EXPECT_EQ(action(MainCommand::HelpFile)->shortcut(), QKeySequence(Qt::Key_F1));
        OpenedUrls opened;
        trigger(MainCommand::HelpFile);
        EXPECT_EQ(opened.urls,
                  QList<QUrl>{QUrl::fromLocalFile(manualIn(c.besideTheProgram ? programFolder() : shareFolder()))});
        EXPECT_TRUE(boxes.asked().isEmpty());
    }
}

TEST_F(MainWindowHelp, TheUserHearsWhenTheHelpCannotBeShown)
{
    const struct {
        const char* name;
        Manual place;
        QStringList says;
    } cases[] = {
        {"no browser takes the file",
         Manual::BesideTheProgram,
         {"Die Hilfedatei konnte nicht geöffnet werden:\n", "Webbrowser"}},
        {"the manual is missing: every place looked is named",
         Manual::Missing,
         {"Die Hilfedatei wurde nicht gefunden. Gesucht wurde:\n", "/programm/bin/hilfe/index.html\n",
          "/programm/share/notizenhorst/hilfe/index.html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWithManual(c.place);
        boxes.clear();
        OpenedUrls refused(false);
        trigger(MainCommand::HelpFile);
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Warning);
        EXPECT_EQ(boxes.lastTitle(), "Hilfe");
        for (const QString& part : c.says)
            EXPECT_TRUE(boxes.lastText().contains(part)) << boxes.lastText().toStdString();
        EXPECT_EQ(refused.urls.size(), c.place == Manual::Missing ? 0 : 1);
    }
}

// The program as built finds its manual beside itself, where the build puts it.
TEST(ProgramManual, TheBuildsProgramFindsItsManual)
{
    const QString programFolder = QFileInfo(QStringLiteral(NH_PROGRAM_PATH)).absolutePath();
    const QString found = AppPaths(programFolder, QString(), QString()).programFile(kManual);
    ASSERT_FALSE(found.isEmpty()) << programFolder.toStdString();
    EXPECT_TRUE(readFileBytes(found).contains("<html lang=\"de\">"));
}

// Each window of the program appears in the manual under the caption the user sees.
TEST(ProgramManual, DescribesEveryWindow)
{
    const QDir sources(QStringLiteral(NH_SOURCE_DIR "/src/resources"));
    // The page's own line breaks are blanks to the reader.
    const QString manual =
        QString::fromUtf8(readFileBytes(sources.filePath(QStringLiteral("help/index.html")))).simplified();
    ASSERT_FALSE(manual.isEmpty());
    // Windows without a caption of their own, and the information box that shows the version.
    const QStringList untitled{QStringLiteral("FormEditLink.ui"), QStringLiteral("FormPopup.ui"),
                               QStringLiteral("Info.ui"), QStringLiteral("FormStarthinweis.ui")};
    const QRegularExpression caption(QStringLiteral("<property name=\"windowTitle\">\\s*<string>([^<]*)</string>"));
    int windows = 0;
    for (QDirIterator it(sources.path(), {QStringLiteral("*.ui")}); it.hasNext();) {
        const QString path = it.next();
        if (untitled.contains(QFileInfo(path).fileName()))
            continue;
        const QString title = caption.match(QString::fromUtf8(readFileBytes(path))).captured(1);
        ++windows;
        EXPECT_TRUE(manual.contains(title)) << QFileInfo(path).fileName().toStdString() << ": " << title.toStdString();
    }
    EXPECT_GT(windows, 30);
}

}  // namespace
