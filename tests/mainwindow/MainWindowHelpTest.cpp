#include "mainwindow/MainWindowFixture.h"
#include "support/OpenedUrls.h"

#include <QFile>

namespace {

using namespace mainwindowtest;

// The help command with its own program folder, which may hold the help file.
class MainWindowHelp : public MainWindowTest
{
protected:
    QString programFolder() const { return dir.filePath(QStringLiteral("programm")); }
    QString helpFile() const { return QDir(programFolder()).filePath(QStringLiteral("Notizenhorst.chm")); }

    void startWithHelpFile(bool present)
    {
        QDir().mkpath(programFolder());
        QFile file(helpFile());
        if (present)
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        else
            file.remove();
        start();
        window->SetProgramPaths(
            AppPaths(programFolder(), dir.filePath(QStringLiteral("config")), dir.filePath(QStringLiteral("share"))));
    }
};

TEST_F(MainWindowHelp, TheHelpFileOpensWithTheDesktopsViewer)
{
    startWithHelpFile(true);
    OpenedUrls opened;
    trigger(MainCommand::HelpFile);
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(helpFile())});
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(MainWindowHelp, TheUserHearsWhenTheHelpCannotBeShown)
{
    const struct {
        const char* name;
        bool filePresent;
        const char* says;
    } cases[] = {
        {"no viewer takes the file", true, "Die Hilfedatei konnte nicht geöffnet werden:\n"},
        {"the file is missing", false, "Die Hilfedatei wurde nicht gefunden:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWithHelpFile(c.filePresent);
        boxes.clear();
        OpenedUrls refused(false);
        trigger(MainCommand::HelpFile);
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Warning);
        EXPECT_EQ(boxes.lastTitle(), "Hilfe");
        EXPECT_TRUE(boxes.lastText().startsWith(QString::fromUtf8(c.says) + helpFile()))
            << boxes.lastText().toStdString();
        EXPECT_EQ(refused.urls.size(), c.filePresent ? 1 : 0);
    }
}

}  // namespace
