#include "mainwindow/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char kMagic[] = "NHS1";
constexpr qsizetype kMagicLength = 4;
constexpr qsizetype kHeaderLength = kMagicLength + 4;
// An argument list the shell can pass is far smaller; anything larger is no start of ours.
constexpr quint32 kMaxPayload = 64u << 20;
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

QByteArray message(const QStringList& arguments)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << arguments;
    QByteArray bytes(kMagic, kMagicLength);
    QDataStream header(&bytes, QIODevice::Append);
    header << quint32(payload.size());
    return bytes + payload;
}

// True with the arguments once `bytes` holds a whole message; false while more must come, or
// with `malformed` set for bytes that are no message of ours.
bool readMessage(const QByteArray& bytes, QStringList* arguments, bool* malformed)
{
    *malformed = false;
    if (bytes.size() < kHeaderLength)
        return false;
    if (!bytes.startsWith(QByteArray(kMagic, kMagicLength))) {
        *malformed = true;
        return false;
    }
    QDataStream header(bytes.mid(kMagicLength, 4));
    quint32 length = 0;
    header >> length;
    if (length > kMaxPayload) {
        *malformed = true;
        return false;
    }
    if (bytes.size() < kHeaderLength + qsizetype(length))
        return false;
    QDataStream stream(bytes.mid(kHeaderLength, length));
    stream.setVersion(QDataStream::Qt_6_0);
    stream >> *arguments;
    *malformed = stream.status() != QDataStream::Ok;
    return !*malformed;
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

QStringList SingleInstance::AbsoluteArguments(const QStringList& arguments)
{
    QStringList absolute = arguments;
    if (!absolute.isEmpty() && !absolute.first().isEmpty() && QFileInfo(absolute.first()).isRelative())
        absolute.first() = QFileInfo(absolute.first()).absoluteFilePath();
    return absolute;
}

bool SingleInstance::HandOverOrListen(const QStringList& arguments)
{
    if (socketPath_.isEmpty())
        return false;
    // Two starts at once: the lock lets one of them become the receiver first.
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    (void)lock.tryLock(kConnectMs);  // without the lock the check still works, only less strictly
    switch (SendTo(AbsoluteArguments(arguments))) {
    case HandOver::Taken: return true;
    case HandOver::NoAnswer: return false;  // someone listens but did not answer: start alone
    case HandOver::NobodyListening: break;
    }
    (void)Listen();  // a program that cannot listen still runs, it only receives no later starts
    return false;
}

bool SingleInstance::IsListening() const
{
    return server_ && server_->isListening();
}

SingleInstance::HandOver SingleInstance::SendTo(const QStringList& arguments)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectMs))
        return HandOver::NobodyListening;
    if (!peerIsThisUser(socket.socketDescriptor()))
        return HandOver::NoAnswer;
    socket.write(message(arguments));
    if (!socket.waitForBytesWritten(kAnswerMs))
        return HandOver::NoAnswer;
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(kAnswerMs))
            return HandOver::NoAnswer;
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

void SingleInstance::OnNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        ReadFrom(socket);
    }
}

void SingleInstance::ReadFrom(QLocalSocket* socket)
{
    const QByteArray bytes = socket->peek(socket->bytesAvailable());
    QStringList arguments;
    bool malformed = false;
    if (!readMessage(bytes, &arguments, &malformed)) {
        if (malformed)
            socket->abort();
        return;
    }
    (void)socket->readAll();
    socket->putChar(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    emit ArgumentsReceived(arguments);
}
