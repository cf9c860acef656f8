#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/SingleInstance.h"
#include "platform/IniFile.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

using namespace mainwindowtest;

// A later start from another thread: the receiver here answers from this thread's event loop.
std::future<bool> handOver(const QString& socketPath, const QStringList& arguments,
                           const StartActivation& activation = {})
{
    return std::async(std::launch::async, [socketPath, arguments, activation] {
        SingleInstance sender(socketPath);
        return sender.HandOverOrListen(arguments, activation);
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

TEST_F(MainWindowInstance, TheOptionStaysOnOverARestart)
{
    start();
    ASSERT_TRUE(window->IsReceivingStarts());
    ASSERT_TRUE(closeWindow());
    window.reset();
    EXPECT_EQ(IniFile::read(QDir(userFolder()).filePath(WSettings::kFileName), WSettings::kSection,
                            QStringLiteral("OneInstance"), QString()),
              QStringLiteral("1"));

    start();
    ASSERT_TRUE(window->IsReceivingStarts()) << "the option turned itself off";
    EXPECT_EQ(secondStart({}), 0) << "the program started again hands over";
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
    QSignalSpy received(&receiver, &SingleInstance::StartReceived);

    // The longest argument a start can be given (128 KiB as the system passes it).
    const QStringList arguments{QStringLiteral("/tmp/a \"b\";$(rm -rf x)\n.nhn"), QString(65'000, u'ä'),
                                QStringLiteral("7")};
    std::future<bool> handedOver = handOver(path, arguments);
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished(handedOver); }, 30000));
    EXPECT_TRUE(handedOver.get());
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.first().first().toStringList(), arguments);
}

// Lowers the limit of open files for one test; a receiver that kept every idle peer's connection
// runs out of them, and Qt then closes its server for good.
class OpenFileLimit
{
public:
    explicit OpenFileLimit(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_NOFILE, &previous_);
        const rlim_t open = rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
        rlimit lowered = previous_;
        lowered.rlim_cur = std::min(previous_.rlim_cur, open + headroom);
        ok_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &previous_); }
    bool ok() const { return ok_; }

private:
    rlimit previous_{};
    bool ok_ = false;
};

TEST(SingleInstance, IdlePeersNeitherExhaustTheReceiverNorKeepLaterStartsOut)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.socket"));
    SingleInstance receiver(path);
    receiver.SetIdleTimeout(300);
    ASSERT_FALSE(receiver.HandOverOrListen({}));
    QSignalSpy received(&receiver, &SingleInstance::StartReceived);

    constexpr int kPeers = 200;
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    {
        // Room for the peers' own ends and a few more, not for a receiver's end of each.
        const OpenFileLimit limit(kPeers + 60);
        ASSERT_TRUE(limit.ok());
        for (int i = 0; i < kPeers; ++i) {
            auto peer = std::make_unique<QLocalSocket>();
            peer->connectToServer(path);
            ASSERT_TRUE(peer->waitForConnected(2000)) << "peer " << i;
            idle.push_back(std::move(peer));
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(receiver.IsListening()) << "the receiver ran out of file descriptors";
    }

    // The peers beyond its few connections are dropped at once, the idle ones it took after the
    // time-out; then a real start gets through.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(idle.begin(), idle.end(),
                               [](const auto& peer) { return peer->state() == QLocalSocket::UnconnectedState; });
        },
        10000));
    std::future<bool> handedOver = handOver(path, {QStringLiteral("/tmp/k.nhn")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished(handedOver); }, 30000));
    EXPECT_TRUE(handedOver.get());
    EXPECT_EQ(received.count(), 1);
}

// A receiver listening on a socket of its own, and the starts it took.
struct Receiver {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("s.socket"));
    SingleInstance instance{path};
    QSignalSpy received{&instance, &SingleInstance::StartReceived};
    bool listening = !instance.HandOverOrListen({});
};

// A message as a later start frames it: the magic, the payload's length, the payload.
QByteArray framed(const QByteArray& payload, quint32 announcedLength)
{
    QByteArray message("NHS1");
    QDataStream(&message, QIODevice::Append) << announcedLength;
    return message + payload;
}

// Sends `message` to the receiver at `path` as a peer of its own; true when the receiver dropped
// the connection without answering.
bool droppedWithoutAnswer(const QString& path, const QByteArray& message)
{
    QLocalSocket peer;
    peer.connectToServer(path);
    if (!peer.waitForConnected(2000))
        return false;
    peer.write(message);
    return peer.waitForBytesWritten(2000)
           && QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 3000)
           && peer.bytesAvailable() == 0;
}

TEST(SingleInstance, AMessageAnnouncingMoreThanAStartNeedsIsRefusedFromItsHeader)
{
    Receiver receiver;
    ASSERT_TRUE(receiver.listening);
    EXPECT_TRUE(droppedWithoutAnswer(receiver.path, framed({}, 8u << 20)))  // 8 MiB to follow
        << "dropped at once, not read nor left waiting";
}

// A list count is only a claim: a short message claiming more arguments than its bytes can hold
// (each takes at least its four-byte length) is dropped before any list is built for it.
TEST(SingleInstance, AListCountBeyondTheMessagesBytesIsRefused)
{
    Receiver receiver;
    ASSERT_TRUE(receiver.listening);

    const struct {
        const char* name;
        quint32 count;
        int nullStrings;  // arguments that follow, four bytes each
    } claims[] = {
        {"the largest count, nothing after it", 0xFFFFFFFFu, 0},
        {"the largest count, two arguments after it", 0xFFFFFFFFu, 2},
        {"a billion arguments", 1'000'000'000u, 1},
        {"one argument more than there is", 3u, 2},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.name);
        QByteArray payload;
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream << claim.count;
        for (int i = 0; i < claim.nullStrings; ++i)
            stream << QString();
        EXPECT_TRUE(droppedWithoutAnswer(receiver.path, framed(payload, quint32(payload.size()))));
    }
    EXPECT_EQ(receiver.received.count(), 0);

    // The receiver still takes a real start.
    std::future<bool> handedOver = handOver(receiver.path, {QStringLiteral("/tmp/k.nhn")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished(handedOver); }, 30000));
    EXPECT_TRUE(handedOver.get());
    EXPECT_EQ(receiver.received.count(), 1);
}

// The act a start answers comes with its arguments; an id that is no desktop's text is dropped, the
// start still taken.
TEST(SingleInstance, TheStartsActArrivesWithItsArguments)
{
    Receiver receiver;
    ASSERT_TRUE(receiver.listening);

    const struct {
        const char* name;
        StartActivation sent;
        StartActivation taken;
    } cases[] = {
        {"a launcher's id and token",
         {"rechner;1;2;3_TIME4711", "rechner;1;2;3_TIME4711", 4800},
         {"rechner;1;2;3_TIME4711", "rechner;1;2;3_TIME4711", 4800}},
        {"a script's start", {"", "", 123456}, {"", "", 123456}},
        {"an id with a line break", {"a\nremove: ID=other_TIME9", "ok_TIME8", 7}, {"", "ok_TIME8", 7}},
        {"a token beyond the length",
         {"id_TIME1", QByteArray(StartActivation::kMaxIdLength + 1, 't'), 2},
         {"id_TIME1", "", 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        receiver.received.clear();
        std::future<bool> handedOver = handOver(receiver.path, {QStringLiteral("/tmp/k.nhn")}, c.sent);
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished(handedOver); }, 30000));
        EXPECT_TRUE(handedOver.get());
        ASSERT_EQ(receiver.received.count(), 1);
        EXPECT_EQ(receiver.received.first().at(0).toStringList(), QStringList{QStringLiteral("/tmp/k.nhn")});
        const auto taken = receiver.received.first().at(1).value<StartActivation>();
        EXPECT_EQ(taken.startupId, c.taken.startupId);
        EXPECT_EQ(taken.activationToken, c.taken.activationToken);
        EXPECT_EQ(taken.startTime, c.taken.startTime);
    }
}

// Sends `message` to the receiver at `path` as a peer of its own; the receiver's answer (empty when it
// dropped the connection).
QByteArray answerTo(const QString& path, const QByteArray& message)
{
    QLocalSocket peer;
    peer.connectToServer(path);
    if (!peer.waitForConnected(2000))
        return {};
    peer.write(message);
    (void)peer.waitForBytesWritten(2000);
    (void)QTest::qWaitFor([&] { return peer.bytesAvailable() > 0 || peer.state() == QLocalSocket::UnconnectedState; },
                          3000);
    return peer.readAll();
}

QByteArray argumentsPayload(const QStringList& arguments)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << arguments;
    return payload;
}

// A program of an earlier version hands over its arguments alone; it is taken, without an act.
TEST(SingleInstance, AStartOfAnEarlierVersionIsTakenWithoutAnAct)
{
    Receiver receiver;
    ASSERT_TRUE(receiver.listening);
    const QByteArray payload = argumentsPayload({QStringLiteral("/tmp/alt.nhn"), QStringLiteral("2")});
    EXPECT_EQ(answerTo(receiver.path, framed(payload, quint32(payload.size()))), QByteArray("A"));
    ASSERT_EQ(receiver.received.count(), 1);
    EXPECT_EQ(receiver.received.first().at(0).toStringList(),
              QStringList({QStringLiteral("/tmp/alt.nhn"), QStringLiteral("2")}));
    EXPECT_FALSE(receiver.received.first().at(1).value<StartActivation>().ActTime().has_value());
}

// A running program of an earlier version takes the first form alone and drops what it cannot read:
// the start is handed to it all the same, its arguments alone.
TEST(SingleInstance, AProgramOfAnEarlierVersionIsHandedTheArgumentsAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.socket"));
    QLocalServer earlier;
    ASSERT_TRUE(earlier.listen(path));
    QList<QByteArray> magics;
    QStringList taken;
    QObject::connect(&earlier, &QLocalServer::newConnection, [&] {
        QLocalSocket* peer = earlier.nextPendingConnection();
        QObject::connect(peer, &QLocalSocket::readyRead, peer, [&, peer] {
            if (peer->bytesAvailable() < 8)
                return;
            magics.append(peer->peek(4));
            if (peer->peek(4) != "NHS1") {
                peer->abort();
                return;
            }
            QDataStream header(peer->peek(8).mid(4));
            quint32 length = 0;
            header >> length;
            if (peer->bytesAvailable() < 8 + qint64(length))
                return;
            (void)peer->skip(8);
            QDataStream stream(peer->read(length));
            stream.setVersion(QDataStream::Qt_6_0);
            stream >> taken;
            peer->putChar('A');
            peer->flush();
            peer->disconnectFromServer();
        });
    });
    std::future<bool> handedOver = handOver(path, {QStringLiteral("/tmp/k.nhn")}, {"id_TIME5", "", 6});
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished(handedOver); }, 30000));
    EXPECT_TRUE(handedOver.get());
    EXPECT_EQ(magics, QList<QByteArray>({"NHS2", "NHS1"}));
    EXPECT_EQ(taken, QStringList{QStringLiteral("/tmp/k.nhn")});
}

}  // namespace
