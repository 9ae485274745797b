/*
 * Writes the per-day rename log and reads one batch of it back for undo. F_Begin opens the file
 * for appending and writes the header, F_Add writes one line per finished rename through that same
 * open file, and F_End writes the empty separator line and closes it, so they must come in that
 * order. F_ReadSection scans the file up to a size cap for the last section with the batch number
 * and turns each line into a Pair of display texts and native paths.
 */
#include "tools/rename/ReNameLog.h"

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"

#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {
// A log of a busy day stays small; the cap only keeps a wrong file from flooding the reader.
constexpr qint64 kReadCap = 64 * 1024 * 1024;
}

ReNameLog::ReNameLog(QString path) : m_path(std::move(path)) {}

ReNameLog::~ReNameLog()
{
    m_file.close();
}

QString ReNameLog::F_FileName(const QDate& day)
{
    return u"rename_"_s + day.toString(u"yyyyMMdd"_s) + u".log"_s;
}

QString ReNameLog::write(const QByteArray& bytes)
{
    // Cleared first so that a short write that sets no errno reports EIO instead of a stale code.
    errno = 0;
    if (m_file.write(bytes) != bytes.size())
        return AtomicFile::F_SystemError(errno != 0 ? errno : EIO);
    return {};
}

QString ReNameLog::F_Begin(int batchNo)
{
    // Closing first lets one object begin another batch after an earlier one.
    m_file.close();
    m_file.setFileName(m_path);
    errno = 0;
    // Unbuffered: each line is in the file (the system's cache) as soon as write() returns, so
    // it survives the program stopping; no fsync per line, which would cost more than the rename.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return AtomicFile::F_SystemError(errno != 0 ? errno : EIO);
    return write("[" + QByteArray::number(batchNo) + "]\r\n");
}

QString ReNameLog::F_Add(QByteArrayView folder, QByteArrayView oldName, QByteArrayView newName)
{
    m_line.clear();
    // The folder goes in front of both names, so each side is a full path: folder "a/", old "x",
    // new "y" gives "a/x TAB a/y CR LF".
    m_line.append(folder).append(oldName).append('\t').append(folder).append(newName).append("\r\n");
    return write(m_line);
}

QString ReNameLog::F_End()
{
    const QString error = write("\r\n");
    // The file is closed even when the separator fails to write; the error is still returned.
    m_file.close();
    return error;
}

QByteArray ReNameLog::F_OldNative(const QString& oldText, const QString& newText)
{
    if (oldText != newText)
        return QFile::encodeName(oldText);
    const qsizetype slash = oldText.lastIndexOf(u'/');
    // Without a slash, lastIndexOf gives -1, so the folder part is empty and the whole text is
    // encoded as code page 932.
    return QFile::encodeName(oldText.left(slash + 1)) + Cp932::encode(QStringView(oldText).mid(slash + 1)).bytes;
}

bool ReNameLog::F_ReadSection(const QString& path, int batchNo, QList<Pair>& pairs, QString& error)
{
    pairs.clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        error = u"ログファイルが見つかりません。"_s;
        return false;
    }
    // Only the first kReadCap bytes are read, so sections beyond the cap are not seen.
    const QByteArray bytes = file.read(kReadCap);
    const QByteArray header = "[" + QByteArray::number(batchNo) + "]";
    QList<Pair> section;
    bool found = false;
    bool collecting = false;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Any bracketed line stops collecting, so a section ends at the next header whatever its
        // number.
        if (line.startsWith('[') && line.endsWith(']')) {
            collecting = line == header;
            if (collecting) {
                found = true;
                section.clear();   // a later section of that number wins
            }
            continue;
        }
        const qsizetype tab = line.indexOf('\t');
        // Lines without a tab, such as the empty separator, are skipped.
        if (!collecting || tab < 0)
            continue;
        Pair pair;
        pair.oldText = Cp932::toUnicode(line.first(tab));
        pair.newText = Cp932::toUnicode(line.sliced(tab + 1));
        pair.oldNative = F_OldNative(pair.oldText, pair.newText);
        pair.newNative = QFile::encodeName(pair.newText);
        section.append(pair);
    }
    // A header with no lines under it still counts as found and gives an empty list.
    if (!found) {
        error = u"ログファイルに名前変更 [%1] の記録がありません。"_s.arg(batchNo);
        return false;
    }
    pairs = section;
    return true;
}
