#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/SingleInstance.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <future>

namespace {

using namespace mainwindowtest;

// A later start from another thread: the receiver here answers from this thread's event loop.
std::future<bool> handOver(const QString& socketPath, const QStringList& arguments)
{
    return std::async(std::launch::async, [socketPath, arguments] {
        SingleInstance sender(socketPath);
        return sender.HandOverOrListen(arguments);
    });
}

bool finished(const std::future<bool>& result)
{
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The program as a second start, with the per-user folder of the window under test.
class MainWindowInstance : public MainWindowTest
{
protected:
    void SetUp() override
    {
        QDir().mkpath(userFolder());
        QFile settings(QDir(userFolder()).filePath(QStringLiteral("notizenhorst.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Einstellungen]\r\nOneInstance=1\r\nVerweisabfrage=0\r\n");
        settings.close();
        // The second start finds the same folder through $XDG_CONFIG_HOME/notizenhorst.
        QDir().mkpath(file(QStringLiteral("config")));
        ASSERT_TRUE(QFile::link(userFolder(), file(QStringLiteral("config/notizenhorst"))));
    }

    // Runs the program with `arguments` and waits, the event loop running, until it has ended.
    int secondStart(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), file(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QStringLiteral(NH_PROGRAM_PATH), arguments);
        EXPECT_TRUE(process.waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QStringList userFiles() const
    {
        return QDir(userFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(MainWindowInstance, SecondStartHandsItsFileAndEntryToTheRunningProgram)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 5));
    start({file("a.nhn")});
    ASSERT_TRUE(window->IsReceivingStarts());
    const QStringList filesBefore = userFiles();

    whenModal([](QDialog* dialog) {  // open the handed-over file
        dialog->findChild<QAbstractButton*>(QStringLiteral("optb_1"))->click();
        dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    EXPECT_EQ(secondStart({file("b.nhn"), QStringLiteral("4")}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Settings().Datenpfad == file("b.nhn"); }, 30000));
    EXPECT_EQ(current(), 4u);
    EXPECT_EQ(userFiles(), filesBefore) << "the second start writes nothing";

    // An entry number beyond the file is not taken; the file is.
    whenModal([](QDialog* dialog) {
        dialog->findChild<QAbstractButton*>(QStringLiteral("optb_1"))->click();
        dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    EXPECT_EQ(secondStart({file("a.nhn"), QStringLiteral("9")}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Settings().Datenpfad == file("a.nhn"); }, 30000));
    EXPECT_EQ(current(), 1u);
}

TEST_F(MainWindowInstance, HandOverWaitsWhileAModalWindowIsOpen)
{
    start();
    bool questionAsked = false;
    whenModal([&](QDialog* dialog) {
        std::future<bool> handedOver = handOver(SingleInstance::SocketPathFor(userFolder()), {file("x.nhn")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished(handedOver); }, 30000));
        EXPECT_TRUE(handedOver.get());
        EXPECT_EQ(QApplication::activeModalWidget(), dialog) << "no question over the open window";
        whenModal([&](QDialog* question) {
            questionAsked = question->objectName() == QStringLiteral("ID_FormDropFrage");
            question->reject();
        });
        dialog->reject();
    });
    QDialog busy(window.get());
    (void)busy.exec();
    EXPECT_TRUE(QTest::qWaitFor([&] { return questionAsked; }, 30000));
}

TEST(SingleInstance, StaleSocketIsReplacedAndAnyArgumentsArrive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.socket"));
    QFile stale(path);  // what a crashed program leaves behind
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    SingleInstance receiver(path);
    EXPECT_FALSE(receiver.HandOverOrListen({}));
    ASSERT_TRUE(receiver.IsListening());
    QSignalSpy received(&receiver, &SingleInstance::ArgumentsReceived);

    const QStringList arguments{QStringLiteral("/tmp/a \"b\";$(rm -rf x)\n.nhn"), QString(2'000'000, u'ä'),
                                QStringLiteral("7")};
    std::future<bool> handedOver = handOver(path, arguments);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished(handedOver); }, 30000));
    EXPECT_TRUE(handedOver.get());
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.first().first().toStringList(), arguments);
}

TEST(SingleInstance, RelativePathsAreMadeAbsoluteBeforeTheyLeave)
{
    EXPECT_EQ(SingleInstance::AbsoluteArguments({QStringLiteral("k.nhn"), QStringLiteral("3")}),
              QStringList({QDir::current().filePath(QStringLiteral("k.nhn")), QStringLiteral("3")}));
    EXPECT_EQ(SingleInstance::AbsoluteArguments({QStringLiteral("/a/k.nhn")}), QStringList({"/a/k.nhn"}));
    EXPECT_EQ(SingleInstance::AbsoluteArguments({}), QStringList());
}

}  // namespace
