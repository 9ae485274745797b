#pragma once

// Archives made during a test with the Debian packers and make_corpus.py.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

class ArchiveCorpus {
public:
    ArchiveCorpus() { QVERIFY(m_dir.isValid()); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    static bool has(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

    // Writes a file (folders made as needed); the test fails when it cannot.
    bool write(const QString& name, const QByteArray& bytes) const
    {
        const QString full = path(name);
        if (!QDir().mkpath(QFileInfo(full).absolutePath()))
            return false;
        QFile file(full);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    // The sample tree "src": two files, one in a sub-folder, one with a blank in its name.
    bool makeSource() const
    {
        return write(u"src/a.txt"_qs, "alpha\n") && write(u"src/sub/b.txt"_qs, QByteArray(3000, 'b'))
               && write(u"src/空白 名.txt"_qs, "blank\n");
    }

    // Runs a packer in the corpus folder; false (with the reason printed) when it fails.
    bool run(const QString& program, const QStringList& arguments, const QString& folder = {}) const
    {
        QProcess process;
        process.setWorkingDirectory(folder.isEmpty() ? m_dir.path() : path(folder));
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            qWarning("%s failed: %s", qPrintable(program), process.readAll().constData());
            return false;
        }
        return true;
    }

    // One of make_corpus.py's archives.
    bool make(const QString& what, const QString& name) const
    {
        return QDir().mkpath(QFileInfo(path(name)).absolutePath())
               && run(u"python3"_qs, {QString::fromUtf8(HK_MAKE_CORPUS), what, path(name)});
    }

private:
    QTemporaryDir m_dir;
};
