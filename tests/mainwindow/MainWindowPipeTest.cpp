// A named pipe where the user's data file or import is named: the program never waits for a writer.
// The file is refused with the message its door shows for a file that cannot be opened, and the
// pipe stays. The window runs in this process (a forked child would lack the threads of the windows
// before it): an ordinary open of the pipe would wait in the kernel for a writer that never comes,
// and the test would hang instead of failing.
#include "mainwindow/MainWindowFixture.h"

#include "support/WhatIsAtAName.h"

#include <QFile>

#include <functional>

#include <sys/stat.h>

namespace mainwindowtest {
namespace {

using fixtures::kNoRegularFileWords;

class MainWindowPipe : public MainWindowTest
{
protected:
    QString cannotLoad(const QString& path) const
    {
        return QString::fromUtf16(u"Die Datendatei \"%1\" konnte nicht geöffnet werden.\r\n\r\n").arg(path)
               + kNoRegularFileWords.arg(path);
    }
    void expectLoadRefused(const QString& pipe)
    {
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
        EXPECT_EQ(boxes.lastText(), cannotLoad(pipe));
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    }
};

TEST_F(MainWindowPipe, IsRefusedAtOnceWhereverTheUserNamesIt)
{
    const struct {
        const char* what;
        const char* name;
        std::function<void(const QString& pipe)> openAndCheck;
    } rows[] = {
        {"the data file on the command line", "kartei.nhn",
         [this](const QString& pipe) {
             start({pipe});
             expectLoadRefused(pipe);
             EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
         }},
        {"the data file used last time", "zuletzt.nhn",
         [this](const QString& pipe) {
             start();
             expectLoadRefused(pipe);
         }},
        {"the data file chosen at Laden", "gewaehlt.nhn",
         [this](const QString& pipe) {
             start();
             boxes.clear();
             answers << pipe;
             trigger(MainCommand::Open);
             expectLoadRefused(pipe);
         }},
        {"a CSV file read in", "liste.csv",
         [this](const QString& pipe) {
             start();
             boxes.clear();
             window->OpenPath(pipe);
             ASSERT_EQ(boxes.asked().size(), 1);
             EXPECT_EQ(boxes.lastText(), "Die Datei " + pipe + " konnte nicht geöffnet werden!");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString pipe = file(row.name);
        // The file used last time is remembered as the card index's name while it was one.
        ASSERT_TRUE(writeDataFile(pipe, 2));
        start({pipe});
        ASSERT_TRUE(closeWindow());
        window.reset();
        ASSERT_TRUE(QFile::remove(pipe));
        fixtures::makePipe(pipe);
        boxes.clear();

        row.openAndCheck(pipe);
        struct stat named {};
        ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &named), 0);
        EXPECT_TRUE(S_ISFIFO(named.st_mode));
    }
}

}  // namespace
}  // namespace mainwindowtest
