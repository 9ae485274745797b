/*
 * Moves one list of files from a later copy of the program to the running one over a local socket.
 * listen() opens the server and connects accept(), which hands each new connection to readFrom().
 * readFrom() runs again on every readyRead until a whole frame has arrived; it then answers with
 * one byte, closes its side and emits filesReceived. send() is the blocking other end: it writes
 * the frame and counts only that answer byte as success.
 */
#include "platform/InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

namespace {
// The one-byte answer send() waits for; any other byte, or none, counts as refused.
constexpr char kTaken = 'K';
}

InstanceChannel::InstanceChannel(const QString& path, QObject* parent) : QObject(parent), m_path(path) {}

InstanceChannel::~InstanceChannel()
{
    // The socket file outlives a closed server only when the process dies; an orderly end
    // removes it so no later copy waits on a dead name.
    if (m_server)
        m_server->close();
}

bool InstanceChannel::listen(QString* error)
{
    // Clears whatever is at the path first, since listen fails on a name already in use, as a copy
    // that died leaves it.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        if (error)
            *error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    return true;
}

void InstanceChannel::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        readFrom(socket);
    }
}

void InstanceChannel::readFrom(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < 4)
        return;
    char head[4];
    // Peeks rather than reads, so a frame that is not complete yet stays whole in the buffer for
    // the next readyRead.
    socket->peek(head, 4);
    const quint32 size = qFromBigEndian<quint32>(head);
    if (size > kMaxBytes) {
        socket->abort();
        return;
    }
    // Example: a header announcing 10 bytes waits until 14 bytes are buffered.
    if (socket->bytesAvailable() < qint64(size) + 4)
        return;
    socket->skip(4);
    const QByteArray body = socket->read(size);
    // Stop listening to this sender: one message per connection.
    socket->disconnect(this);
    socket->write(&kTaken, 1);
    socket->flush();
    socket->disconnectFromServer();
    QStringList files;
    for (const QByteArray& part : body.split('\0')) {
        if (!part.isEmpty())
            files.append(QString::fromUtf8(part));
    }
    Q_EMIT filesReceived(files);
}

bool InstanceChannel::send(const QString& path, const QStringList& files, int timeoutMs)
{
    // Paths joined by NUL: "/a" and "/b" give the 5 bytes "/a", NUL, "/b". An empty list sends an
    // empty body, which the listener turns back into an empty list.
    const QByteArray body = files.join(QChar(0)).toUtf8();
    if (quint64(body.size()) > kMaxBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    char head[4];
    qToBigEndian<quint32>(quint32(body.size()), head);
    socket.write(head, 4);
    socket.write(body);
    // Fails only when data is still unsent; a wait that returns false after everything went out is
    // accepted.
    if (!socket.waitForBytesWritten(timeoutMs) && socket.bytesToWrite() > 0)
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == kTaken;
}
