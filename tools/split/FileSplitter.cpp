/*
 * Carries out a DivisionPlan. start opens the source; each step copies one block into the current
 * piece, opening the next piece when none is open and closing it once full. After the last piece
 * the source must be at its end; then the join scripts are written and the state becomes Done. A
 * failure goes through fail, which records a message with the path and errno text, and then
 * through finish, which deletes the files this run created for any end but Done. run steps until
 * the state leaves Running, while a caller that steps itself can report percent or stop between
 * blocks.
 */
#include "tools/split/FileSplitter.h"

#include "platform/AtomicFile.h"
#include "tools/split/IoReason.h"
#include "tools/split/JoinScript.h"

#include <QFileInfo>

#include <cerrno>
#include <new>

using namespace Qt::StringLiterals;

namespace {

// errno right after the failing call; a failure without one (a short write) counts as a full
// disk, the only way a regular file takes fewer bytes than it was given.
int lastError(int fallback)
{
    // Callers set errno to 0 before each call, so a value left from earlier is not reported.
    return errno != 0 ? errno : fallback;
}

}  // namespace

// The block size is at least 1, and the buffer is allocated without throwing; start reports a null
// buffer.
FileSplitter::FileSplitter(qint64 blockSize)
    : m_blockSize(qMax<qint64>(blockSize, 1)), m_buffer(new (std::nothrow) char[size_t(m_blockSize)])
{
}

FileSplitter::~FileSplitter()
{
    // Destroying a splitter mid-run counts as a stop, so its partial pieces are deleted.
    if (m_state == State::Running)
        finish(State::Stopped);
}

FileSplitter::State FileSplitter::start(const DivisionPlan& plan)
{
    // Resets every per-run value, so one splitter can be started again after an earlier run.
    m_plan = plan;
    m_piecesDone = 0;
    m_pieceLeft = 0;
    m_written.clear();
    m_removed = 0;
    m_stopRequested = false;
    m_error.clear();
    m_batRefusal.clear();
    m_state = State::Running;
    if (!m_buffer) {
        // One block is all the memory a split needs; without it there is nothing to retry.
        m_error = u"メモリが不足しています。"_s;
        // Reported through finish directly, with no path or errno text.
        return finish(State::Failed);
    }
    if (plan.count < 1)
        return fail(u"分割の準備ができていません"_s, plan.source, EINVAL);
    if (!QFileInfo(plan.source).isFile())
        return fail(u"元ファイルを開けませんでした"_s, plan.source, ENOENT);
    m_source.setFileName(plan.source);
    errno = 0;
    if (!m_source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(u"元ファイルを開けませんでした"_s, plan.source, lastError(EIO));
    return m_state;
}

FileSplitter::State FileSplitter::step()
{
    if (m_state != State::Running)
        return m_state;
    // A stop is taken before any more I/O, at a block boundary.
    if (m_stopRequested)
        return finish(State::Stopped);
    if (!m_piece.isOpen() && !openPiece())
        return m_state;
    if (!copyBlock())
        return m_state;
    // The piece still needs bytes, so the next step copies another block.
    if (m_pieceLeft > 0)
        return m_state;
    if (!closePiece())
        return m_state;
    if (m_piecesDone < m_plan.count)
        return m_state;
    if (!sourceAtEnd() || !writeScripts())
        return m_state;
    return finish(State::Done);
}

FileSplitter::State FileSplitter::run()
{
    while (step() == State::Running) {
    }
    return m_state;
}

int FileSplitter::percent() const
{
    if (m_plan.count < 1)
        return 0;
    // Rounded to nearest: with 3 pieces, 1 done gives (100 + 1) / 3 = 33 and 2 done give (200 + 1)
    // / 3 = 67.
    return int((m_piecesDone * 100 + m_plan.count / 2) / m_plan.count);
}

bool FileSplitter::openPiece()
{
    const int k = m_piecesDone + 1;
    const QString path = m_plan.piecePath(k);
    const QFileInfo existing(path);
    // A piece of an earlier split is replaced, write-protected or not; removing it first gives
    // the new piece this run's own file, never one shared through a hard link.
    if (existing.exists() || existing.isSymLink()) {
        if (existing.isDir()) {
            fail(u"分割ファイルを作成できませんでした"_s, path, EISDIR);
            return false;
        }
        errno = 0;
        if (!QFile::remove(path)) {
            fail(u"前からある同じ名前のファイルを削除できませんでした"_s, path, lastError(EACCES));
            return false;
        }
    }
    m_piece.setFileName(path);
    errno = 0;
    // NewOnly makes the open fail if a file appeared at this name after the removal, instead of
    // writing into it.
    if (!m_piece.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        fail(u"分割ファイルを作成できませんでした"_s, path, lastError(EACCES));
        return false;
    }
    // Recorded only once created, so cleanup deletes only this run's files.
    m_written.append(path);
    m_pieceLeft = m_plan.pieceLength(k);
    return true;
}

bool FileSplitter::copyBlock()
{
    // Each step copies at most one block and never past the piece's end: with 1000 bytes left and
    // a 4096-byte block, 1000 bytes are copied.
    const qint64 want = qMin(m_pieceLeft, m_blockSize);
    qint64 got = 0;
    // read may return fewer bytes than asked, so it is repeated until the whole amount is in the
    // buffer.
    while (got < want) {
        errno = 0;
        const qint64 n = m_source.read(m_buffer.get() + got, want - got);
        if (n < 0) {
            fail(u"元ファイルを読み込めませんでした"_s, m_plan.source, lastError(EIO));
            return false;
        }
        // A zero read before the planned length means the source shrank since it was planned.
        if (n == 0) {
            fail(u"分割中に元ファイルが短くなりました"_s, m_plan.source, EIO);
            return false;
        }
        got += n;
    }
    // Partial writes are continued; a write that makes no progress is a failure.
    for (qint64 done = 0; done < got;) {
        errno = 0;
        const qint64 n = m_piece.write(m_buffer.get() + done, got - done);
        if (n <= 0) {
            fail(u"分割ファイルに書き込めませんでした"_s, m_piece.fileName(), lastError(ENOSPC));
            return false;
        }
        done += n;
    }
    m_pieceLeft -= got;
    return true;
}

bool FileSplitter::closePiece()
{
    errno = 0;
    m_piece.close();
    // The close's error is checked, and the piece is counted only after the close succeeds.
    if (m_piece.error() != QFileDevice::NoError) {
        fail(u"分割ファイルを閉じられませんでした"_s, m_piece.fileName(), lastError(EIO));
        return false;
    }
    ++m_piecesDone;
    return true;
}

bool FileSplitter::sourceAtEnd()
{
    char extra = 0;
    errno = 0;
    // One more byte is tried after the last piece; reading none confirms the source still has its
    // planned length.
    const qint64 n = m_source.read(&extra, 1);
    if (n < 0) {
        fail(u"元ファイルを読み込めませんでした"_s, m_plan.source, lastError(EIO));
        return false;
    }
    if (n > 0) {
        // The pieces hold the length planned; a file that grew meanwhile would join short.
        fail(u"分割中に元ファイルが大きくなりました"_s, m_plan.source, EIO);
        return false;
    }
    m_source.close();
    return true;
}

bool FileSplitter::writeScripts()
{
    const QStringList names = m_plan.pieceNames();
    m_batRefusal = JoinScript::F_BatRefusal(m_plan.sourceName, names);
    // The batch script is written only when JoinScript has no refusal for these names; the refusal
    // stays in m_batRefusal, and the shell script is written either way.
    if (m_batRefusal.isEmpty()
        && !writeScript(m_plan.batPath(), JoinScript::F_BatText(m_plan.sourceName, names), false))
        return false;
    return writeScript(m_plan.shPath(), JoinScript::F_ShText(m_plan.sourceName, names), true);
}

bool FileSplitter::writeScript(const QString& path, const QByteArray& text, bool executable)
{
    const QFileInfo existing(path);
    // A directory or other non-regular entry at the script's path is refused rather than replaced.
    if (existing.exists() && !existing.isFile()) {
        fail(u"結合用のファイルを作成できませんでした"_s, path, existing.isDir() ? EISDIR : EEXIST);
        return false;
    }
    const QString error = AtomicFile::F_Replace(path, text);
    if (!error.isEmpty()) {
        bool numbered = false;
        // The first line of AtomicFile's error is taken as an errno value when it is a number;
        // otherwise EIO is used.
        const int number = error.section(u"\r\n"_s, 0, 0).toInt(&numbered);
        fail(u"結合用のファイルを作成できませんでした"_s, path, numbered ? number : EIO);
        return false;
    }
    // Recorded before the permission change, so a failure there still deletes the script.
    m_written.append(path);
    if (executable) {
        // Execute bits are added only where read bits are set: owner, group and other each get
        // execute if they can read.
        QFile::Permissions mode = QFile::permissions(path);
        if (mode & QFile::ReadOwner)
            mode |= QFile::ExeOwner | QFile::ExeUser;
        if (mode & QFile::ReadGroup)
            mode |= QFile::ExeGroup;
        if (mode & QFile::ReadOther)
            mode |= QFile::ExeOther;
        errno = 0;
        if (!QFile::setPermissions(path, mode)) {
            fail(u"結合用のファイルを実行可能にできませんでした"_s, path, lastError(EPERM));
            return false;
        }
    }
    return true;
}

FileSplitter::State FileSplitter::fail(const QString& what, const QString& path, int errorNumber)
{
    m_error = what + u"。\r\n"_s + path + u"\r\n"_s + IoReason::F_Text(errorNumber);
    return finish(State::Failed);
}

FileSplitter::State FileSplitter::finish(State state)
{
    // Both files are closed whatever state is reached, so a split that ends Done leaves nothing
    // open.
    m_piece.close();
    m_source.close();
    if (state != State::Done)
        removeWritten();
    m_state = state;
    return state;
}

void FileSplitter::removeWritten()
{
    // m_removed counts every file tried, including those that could not be deleted.
    m_removed = int(m_written.size());
    QStringList left;
    // A file whose removal fails but which no longer exists is not reported.
    for (const QString& path : std::as_const(m_written))
        if (!QFile::remove(path) && QFileInfo::exists(path))
            left.append(path);
    m_written.clear();
    if (!left.isEmpty())
        m_error += u"\r\n\r\n作成したファイルのうち、次のものを削除できませんでした。\r\n"_s + left.join(u"\r\n"_s);
}
