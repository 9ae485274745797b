/*
 * Checks the single-instance channel end to end: a listener on a socket path inside a temporary
 * folder emits filesReceived when a sender delivers a file list, and send reports whether the
 * listener answered. send blocks until it is answered, so sendLater runs it on another thread
 * while the QTRY macros spin the event loop the listener needs. Other cases check the socket
 * file's permission bits, that a leftover unbound socket file does not stop a new listener, that
 * send fails when nobody listens, and that a length header above kMaxBytes makes the listener drop
 * the sender.
 */
#include "platform/InstanceChannel.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The sending side blocks until it is answered, as a second copy of a program does; here it runs
// on a thread of its own while the test's event loop serves the listening side.
static std::future<bool> sendLater(const QString& path, const QStringList& files)
{
    // std::launch::async forces a real thread; a deferred call would run only at get(), after the
    // test stopped pumping events, so the send would never be answered. path and files are
    // captured by value so they outlive the caller's frame.
    return std::async(std::launch::async, [path, files] { return InstanceChannel::send(path, files, 5000); });
}

class tst_InstanceChannel : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_runtime;
    QString socketPath() const { return m_runtime.filePath(u"hakoniwa-test.sock"_s); }

private Q_SLOTS:
    void filesArriveAsSent_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("one") << QStringList{u"/tmp/a.txt"_s};
        QTest::newRow("several, Japanese, blanks, line breaks")
            << QStringList{u"/home/u/メモ 1.txt"_s, u"/home/u/two\nlines.png"_s, u"/x/y.zip"_s};
    }
    void filesArriveAsSent()
    {
        QFETCH(QStringList, files);
        InstanceChannel channel(socketPath());
        QString error;
        QVERIFY2(channel.listen(&error), qPrintable(error));
        QSignalSpy received(&channel, &InstanceChannel::filesReceived);
        std::future<bool> sent = sendLater(socketPath(), files);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toStringList(), files);
        // The future is polled rather than read with get(), because get() would block the event
        // loop before the listener has finished answering.
        QTRY_VERIFY(sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QVERIFY(sent.get());
    }

    // Other users of the machine must not push files into someone's hub.
    void onlyTheOwnerMayConnect()
    {
        InstanceChannel channel(socketPath());
        QVERIFY(channel.listen(nullptr));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(socketPath()).constData(), &st), 0);
        QVERIFY(S_ISSOCK(st.st_mode));
        // 077 masks every group and other permission bit, so all must be clear and only the owning
        // user can connect.
        QCOMPARE(st.st_mode & 077, mode_t(0));
    }

    void staleSocketIsReplaced()
    {
        // A copy that was killed leaves its socket file behind, bound to nobody.
        QFile::remove(socketPath());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(socketPath());
        QVERIFY(size_t(native.size()) < sizeof(address.sun_path));
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        // Binding creates the socket file, and closing without unlinking leaves that file with no
        // listener behind it.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        // Connecting to the unbound file fails, so send must return false within its 1000 wait
        // instead of hanging.
        QVERIFY(!InstanceChannel::send(socketPath(), {u"/a"_s}, 1000));
        InstanceChannel channel(socketPath());
        QString error;
        QVERIFY2(channel.listen(&error), qPrintable(error));
        QSignalSpy received(&channel, &InstanceChannel::filesReceived);
        std::future<bool> sent = sendLater(socketPath(), {u"/a"_s});
        QTRY_COMPARE(received.size(), 1);
        QVERIFY(sent.get());
    }

    void nobodyListeningIsAFailure()
    {
        QFile::remove(socketPath());
        // The file is removed first so no socket left by an earlier test can answer.
        QVERIFY(!InstanceChannel::send(socketPath(), {u"/a"_s}, 1000));
    }

    // A sender announcing more than the cap is dropped before the listener buffers anything.
    void oversizedMessageIsDropped()
    {
        InstanceChannel channel(socketPath());
        QVERIFY(channel.listen(nullptr));
        QSignalSpy received(&channel, &InstanceChannel::filesReceived);
        QLocalSocket sender;
        sender.connectToServer(socketPath());
        QVERIFY(sender.waitForConnected(1000));
        char head[4];
        // The header is a 4-byte big-endian length; kMaxBytes + 1 is one byte over the cap, and
        // the 64 bytes after it give the listener data it could have buffered.
        qToBigEndian<quint32>(InstanceChannel::kMaxBytes + 1, head);
        sender.write(head, 4);
        sender.write(QByteArray(64, 'x'));
        sender.flush();
        // The listener closing the connection moves the sender to UnconnectedState.
        QTRY_COMPARE(sender.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(received.size(), 0);
    }
};

QTEST_MAIN(tst_InstanceChannel)
#include "tst_InstanceChannel.moc"
