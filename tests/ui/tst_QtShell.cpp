/*
 * Runs the real QtShell against scripts written into a temporary folder that init makes the only
 * entry on PATH. Each xdg-open script writes its first argument into a file named args beside
 * itself, then runs the row's command, so a case can check both the argument the shell passed and
 * how the script's exit reaches openUrl's result. cleanupTestCase restores the PATH saved at
 * construction.
 */
#include "platform/QtShell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// The real shell, against stand-in desktop openers placed first on PATH.
class tst_QtShell : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Read at construction, before init narrows PATH, so cleanupTestCase can put it back.
    QByteArray m_oldPath = qgetenv("PATH");

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    void writeScript(const QString& name, const QByteArray& body, bool executable = true)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(body) == body.size());
        file.close();
        // Permissions are set outright: owner read and write, plus owner execute unless the caller
        // asks otherwise.
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            mode |= QFile::ExeOwner;
        QVERIFY(file.setPermissions(mode));
    }

private Q_SLOTS:
    void init()
    {
        // Clearing the script and its output stops a row from seeing the last row's files; the
        // no-opener row relies on xdg-open being absent.
        QFile::remove(path(u"xdg-open"_s));
        QFile::remove(path(u"args"_s));
        qputenv("PATH", m_dir.path().toUtf8());
    }
    void cleanupTestCase() { qputenv("PATH", m_oldPath); }

    void openUrlSeesTheOpenersExit_data()
    {
        QTest::addColumn<QByteArray>("opener");
        QTest::addColumn<bool>("opened");
        QTest::newRow("handler found") << QByteArray("exit 0") << true;
        QTest::newRow("no handler") << QByteArray("exit 3") << false;
        // An opener still running 5 seconds after writing args is expected to count as opened.
        QTest::newRow("handler runs in the foreground") << QByteArray("exec /bin/sleep 5") << true;
        QTest::newRow("no opener installed") << QByteArray() << false;
    }
    void openUrlSeesTheOpenersExit()
    {
        QFETCH(QByteArray, opener);
        QFETCH(bool, opened);
        if (!opener.isEmpty())
            writeScript(u"xdg-open"_s, "#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/args\"\n" + opener + '\n');
        QtShell shell;
        QCOMPARE(shell.openUrl(QUrl(u"mailto:someone@example.org"_s)), opened);
        if (!opener.isEmpty()) {
            QFile args(path(u"args"_s));
            QVERIFY(args.open(QIODevice::ReadOnly));
            QCOMPARE(args.readAll(), QByteArray("mailto:someone@example.org"));
        }
    }

    void openUrlHandsALocalFileOverAsAPath()
    {
        writeScript(u"xdg-open"_s, "#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/args\"\n");
        QtShell shell;
        // A file URL must reach the opener as a plain local path, Japanese text and blank
        // included, not as an encoded URL.
        QVERIFY(shell.openUrl(QUrl::fromLocalFile(path(u"メモ 1.txt"_s))));
        QFile args(path(u"args"_s));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(args.readAll()), path(u"メモ 1.txt"_s));
    }

    void programThatCannotStartIsReported()
    {
        // An executable text without "#!", as files on FAT media are.
        writeScript(u"notes"_s, "echo hello\n");
        QtShell shell;
        QString error;
        QVERIFY(!shell.startProgram(path(u"notes"_s), {}, &error));
        // The error starts with the quoted path and a CRLF, and the full text is printed if the
        // check fails.
        QVERIFY2(error.startsWith(u"「%1」を起動できません。\r\n"_s.arg(path(u"notes"_s))), qPrintable(error));
    }
};

QTEST_MAIN(tst_QtShell)
#include "tst_QtShell.moc"
