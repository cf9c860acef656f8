#include "mainwindow/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <optional>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// A message: its form's mark, the payload's length, the payload. The first form carries the
// arguments alone (what earlier versions send and take); the second the act the start answers too.
constexpr char kArgumentsOnly[] = "NHS1";
constexpr char kWithActivation[] = "NHS2";
constexpr qsizetype kMagicLength = 4;
constexpr qsizetype kHeaderLength = kMagicLength + 4;
// A data-file path and an entry number take a few kilobytes; a longer message is no start of ours,
// and is refused from its header, before its bytes are read.
constexpr quint32 kMaxPayload = 1u << 20;
// Starts come one at a time; more open connections at once are refused at once, so the program
// never runs out of file descriptors (Qt then closes the server and the socket is gone).
constexpr int kMaxConnections = 8;
constexpr char kTaken = 'A';
constexpr int kConnectMs = 2000;
// The receiver answers from its event loop, which runs also under its dialogs and jobs.
constexpr int kAnswerMs = 30000;

bool peerIsThisUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0
           && credentials.uid == ::getuid();
}

QByteArray framed(const char* magic, const QByteArray& payload)
{
    QByteArray bytes(magic, kMagicLength);
    QDataStream header(&bytes, QIODevice::Append);
    header << quint32(payload.size());
    return bytes + payload;
}

QByteArray argumentsOnly(const QStringList& arguments)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << arguments;
    return framed(kArgumentsOnly, payload);
}

QByteArray withActivation(const QStringList& arguments, const StartActivation& activation)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << arguments << activation.startupId << activation.activationToken << quint32(activation.startTime);
    return framed(kWithActivation, payload);
}

struct Header {
    quint32 payloadLength = 0;
    bool withActivation = false;
};

// What a message header announces; nothing for bytes that are no header of ours or announce more
// than a start can need.
std::optional<Header> headerIn(const QByteArray& header)
{
    const QByteArray magic = header.left(kMagicLength);
    const bool withActivation = magic == QByteArray(kWithActivation, kMagicLength);
    if (!withActivation && magic != QByteArray(kArgumentsOnly, kMagicLength))
        return std::nullopt;
    QDataStream stream(header.mid(kMagicLength, 4));
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok || length > kMaxPayload)
        return std::nullopt;
    return Header{length, withActivation};
}

// The arguments at the start of a payload of `payloadSize` bytes, read one by one: Qt's list reader
// makes room for the count a message claims before it reads an argument, so a few bytes claiming
// billions would take gigabytes. A count can be no more than the bytes after it hold, each argument
// taking at least its four-byte length.
std::optional<QStringList> argumentsIn(QDataStream& stream, qsizetype payloadSize)
{
    constexpr qsizetype kCountLength = 4;
    constexpr qsizetype kSmallestArgument = 4;
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count > (payloadSize - kCountLength) / kSmallestArgument)
        return std::nullopt;
    QStringList arguments;
    arguments.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QString argument;
        stream >> argument;
        if (stream.status() != QDataStream::Ok)
            return std::nullopt;
        arguments.append(argument);
    }
    return arguments;
}

// The act a start answers, after its arguments. An id or token that is no text of a desktop's
// counts as none; the start itself is still taken.
std::optional<StartActivation> activationIn(QDataStream& stream)
{
    StartActivation activation;
    quint32 startTime = 0;
    stream >> activation.startupId >> activation.activationToken >> startTime;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    activation.startupId = StartActivation::Checked(activation.startupId);
    activation.activationToken = StartActivation::Checked(activation.activationToken);
    activation.startTime = startTime;
    return activation;
}

struct Received {
    QStringList arguments;
    StartActivation activation;
};

// The start in a whole payload of the form `header` tells; nothing when a byte is off.
std::optional<Received> startIn(const QByteArray& payload, const Header& header)
{
    QDataStream stream(payload);
    stream.setVersion(QDataStream::Qt_6_0);
    Received start;
    std::optional<QStringList> arguments = argumentsIn(stream, payload.size());
    if (!arguments)
        return std::nullopt;
    start.arguments = std::move(*arguments);
    if (header.withActivation) {
        std::optional<StartActivation> activation = activationIn(stream);
        if (!activation)
            return std::nullopt;
        start.activation = std::move(*activation);
    }
    if (!stream.atEnd())
        return std::nullopt;
    return start;
}

void drop(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent),
      socketPath_(std::move(socketPath))
{}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::SocketPathFor(const QString& userFolder)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    const QString canonical = QFileInfo(userFolder).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? userFolder : canonical).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return QDir(runtime).filePath(QStringLiteral("notizenhorst-%1.socket").arg(QString::fromLatin1(hash)));
}

bool SingleInstance::HandOverOrListen(const QStringList& arguments, const StartActivation& activation)
{
    if (socketPath_.isEmpty())
        return false;
    // Two starts at once: the lock lets one of them become the receiver first.
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    (void)lock.tryLock(kConnectMs);  // without the lock the check still works, only less strictly
    HandOver handOver = SendTo(withActivation(arguments, activation));
    // A program of an earlier version drops what it cannot read: it takes the arguments alone.
    if (handOver == HandOver::Refused)
        handOver = SendTo(argumentsOnly(arguments));
    switch (handOver) {
    case HandOver::Taken: return true;
    case HandOver::NoAnswer:
    case HandOver::Refused: return false;  // someone listens but did not answer: start alone
    case HandOver::NobodyListening: break;
    }
    (void)Listen();  // a program that cannot listen still runs, it only receives no later starts
    return false;
}

bool SingleInstance::IsListening() const
{
    return server_ && server_->isListening();
}

SingleInstance::HandOver SingleInstance::SendTo(const QByteArray& message)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectMs))
        return HandOver::NobodyListening;
    if (!peerIsThisUser(socket.socketDescriptor()))
        return HandOver::NoAnswer;
    socket.write(message);
    if (!socket.waitForBytesWritten(kAnswerMs))
        return HandOver::NoAnswer;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(kAnswerMs))
            return socket.state() == QLocalSocket::UnconnectedState ? HandOver::Refused : HandOver::NoAnswer;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken ? HandOver::Taken : HandOver::NoAnswer;
}

bool SingleInstance::Listen()
{
    // Only reached when nobody answered: a socket file there is a crashed program's.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    return server_->listen(socketPath_);
}

void SingleInstance::SetIdleTimeout(int milliseconds)
{
    idleTimeoutMs_ = milliseconds;
}

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (openConnections_ >= kMaxConnections || !peerIsThisUser(socket->socketDescriptor())) {
            drop(socket);
            continue;
        }
        ++openConnections_;
        connect(socket, &QObject::destroyed, this, [this] { --openConnections_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that has not sent its whole message by then is dropped, so idle connections
        // cannot keep later starts out.
        QTimer::singleShot(idleTimeoutMs_, socket, [socket] { drop(socket); });
        // Qt reads no more than one message ahead.
        socket->setReadBufferSize(kHeaderLength + kMaxPayload);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        ReadFrom(socket);
    }
}

void SingleInstance::ReadFrom(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < kHeaderLength)
        return;
    const std::optional<Header> header = headerIn(socket->peek(kHeaderLength));
    if (!header) {
        drop(socket);
        return;
    }
    if (socket->bytesAvailable() < kHeaderLength + qint64(header->payloadLength))
        return;
    (void)socket->skip(kHeaderLength);  // the header was peeked whole above
    const std::optional<Received> start = startIn(socket->read(header->payloadLength), *header);
    if (!start) {
        drop(socket);
        return;
    }
    socket->putChar(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    emit StartReceived(start->arguments, start->activation);
}
