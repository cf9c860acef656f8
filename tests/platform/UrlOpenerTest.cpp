/*
 * Checks UrlOpener::Open against a script named xdg-open placed first on PATH. The script writes
 * the address it gets to a file and exits with a chosen status. The result of Open is compared
 * with that status, and the file shows what was passed. A second test shows that an opener set
 * with SetOpener takes the address instead of the launcher.
 */
#include "platform/UrlOpener.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A stand-in xdg-open first on PATH that notes its argument and ends with the given status.
class FakeXdgOpen
{
public:
    // The old PATH is kept so the destructor can put it back. The directory and the script go away
    // with the object.
    explicit FakeXdgOpen(int exitCode) : previousPath_(qgetenv("PATH"))
    {
        const QString script = dir_.filePath(QStringLiteral("xdg-open"));
        writeFileBytes(script, QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                                   .arg(argumentFile(), QString::number(exitCode))
                                   .toUtf8());
        // Only the owner may read, write and run the script; PATH lookup needs the execute bit.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir_.path().toLocal8Bit() + ':' + previousPath_);
    }
    ~FakeXdgOpen() { qputenv("PATH", previousPath_); }

    QString argumentFile() const { return dir_.filePath(QStringLiteral("argument")); }

private:
    QTemporaryDir dir_;
    QByteArray previousPath_;
};

TEST(UrlOpener, AFileCountsAsOpenedOnlyWhenTheLauncherFoundAViewer)
{
    const struct {
        int exitCode;
        bool opened;
    } cases[] = {
        {0, true},
        {3, false},  // no tool or viewer for the file
        {4, false},  // the viewer could not open it
    };
    const QString file = QDir::temp().filePath(QStringLiteral("Notizenhorst.chm"));
    for (const auto& c : cases) {
        FakeXdgOpen launcher(c.exitCode);
        // Only status 0 counts as opened. Statuses 3 and 4 must give false, yet the script still
        // got the file's path.
        EXPECT_EQ(UrlOpener::Open(QUrl::fromLocalFile(file)), c.opened) << c.exitCode;
        EXPECT_EQ(readFileBytes(launcher.argumentFile()), file.toUtf8());
    }
}

TEST(UrlOpener, AReplacedOpenerTakesEveryAddress)
{
    FakeXdgOpen launcher(0);
    const UrlOpener::Opener previous = UrlOpener::SetOpener([](const QUrl&) { return false; });
    // The replacement's false comes back even though the launcher would exit with 0.
    EXPECT_FALSE(UrlOpener::Open(QUrl::fromLocalFile(QStringLiteral("/tmp/a.chm"))));
    (void)UrlOpener::SetOpener(previous);  // gives back the previous opener
    EXPECT_FALSE(QFile::exists(launcher.argumentFile())) << "the launcher never ran";
}

}  // namespace
