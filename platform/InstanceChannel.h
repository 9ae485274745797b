#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Lets a later copy of a program hand its files to the copy already running, instead of only
// being refused. The running copy listens on a local socket in the runtime folder that only its
// user may reach; a later copy connects, sends absolute paths and waits for the answer.
//
// One message is a 32-bit big-endian byte count and that many bytes of UTF-8 paths separated by
// NUL, which no path holds. The listener drops a sender that announces more than kMaxBytes.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kMaxBytes = 1 << 20;

    explicit InstanceChannel(const QString& path, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Listens, replacing a socket left behind by a copy that ended. Only the copy holding the
    // single-instance lock may call it, so whatever is at the path is stale. False with the
    // reason in `error`.
    bool listen(QString* error);
    // Sends the paths to the listening copy; true once it has taken them.
    static bool send(const QString& path, const QStringList& files, int timeoutMs = 5000);

Q_SIGNALS:
    // The paths exactly as sent; the receiver checks them before opening anything.
    void filesReceived(const QStringList& files);

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QString m_path;
    QLocalServer* m_server = nullptr;
};
