#pragma once

#include "platform/StartActivation.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running program per user and per-user folder. A later start hands its arguments, and the user's
// act it answers (StartActivation), to the running one through a local socket in the user's runtime
// folder (which only the user can enter; the peer's user is checked as well) and ends; a start that
// finds nobody listening becomes the receiver. A socket left behind by a crashed program is replaced.
// A program of an earlier version, which takes the arguments alone, is handed them alone.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket for the per-user folder `userFolder` in the runtime folder; empty when the
    // desktop offers no runtime folder.
    [[nodiscard]] static QString SocketPathFor(const QString& userFolder);

    // True when a running program took `arguments` and `activation` (this start ends); false when
    // this program now receives later starts, or cannot (no socket possible). The path among them is
    // absolute (CommandLine): the running program has a working folder of its own.
    [[nodiscard]] bool HandOverOrListen(const QStringList& arguments, const StartActivation& activation = {});
    bool IsListening() const;

    // How long a later start may take to send its message before its connection is dropped.
    static constexpr int kIdleTimeoutMs = 10000;
    void SetIdleTimeout(int milliseconds);

signals:
    // A later start's arguments and the act it answers, after its user was checked; an earlier
    // version's start brings no act (an empty one).
    void StartReceived(const QStringList& arguments, const StartActivation& activation);

private:
    enum class HandOver {
        Taken,
        NobodyListening,
        NoAnswer,
        Refused  // dropped unread: a program of an earlier version
    };
    [[nodiscard]] HandOver SendTo(const QByteArray& message);
    [[nodiscard]] bool Listen();
    void OnNewConnection();
    void ReadFrom(QLocalSocket* socket);

    QString socketPath_;
    QLocalServer* server_ = nullptr;
    int openConnections_ = 0;
    int idleTimeoutMs_ = kIdleTimeoutMs;
};
