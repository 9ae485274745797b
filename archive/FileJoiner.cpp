/*
 * Runs a join as a small state machine. start checks the output, creates a temporary file beside
 * it exclusively and sums the piece sizes. Each step opens the next piece when none is open and
 * copies one block. After the last piece, complete syncs and closes the temporary file and renames
 * it onto the output. Every failure goes through fail and then finish, which closes both
 * descriptors and removes the temporary file unless the state is Done.
 */
#include "archive/FileJoiner.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "platform/SafeRename.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

FileJoiner::FileJoiner(qint64 blockSize, bool kernelCopy)
    : m_blockSize(qMax<qint64>(blockSize, 1)), m_buffer(new char[size_t(m_blockSize)]), m_kernelCopyWanted(kernelCopy)
{
}

FileJoiner::~FileJoiner()
{
    if (m_state == State::Running)
        finish(State::Stopped);
}

FileJoiner::State FileJoiner::start(const SplitSet::Plan& plan, bool replaceExisting)
{
    // A run still in progress is stopped first, which closes its files and removes its temporary
    // file before the fields are reset.
    if (m_state == State::Running)
        finish(State::Stopped);
    m_plan = plan;
    m_replace = replaceExisting;
    m_stopRequested = false;
    m_error.clear();
    m_piece = 0;
    m_kernelCopy = m_kernelCopyWanted;
    m_pieceLeft = 0;
    m_done = 0;
    m_total = 0;
    m_state = State::Running;
    if (plan.pieces.isEmpty() || plan.output.isEmpty())
        return fail(u"結合するファイルがありません"_s, plan.output, ENOENT);
    const QByteArray output = QFile::encodeName(plan.output);
    struct stat st {};
    // lstat does not follow a link, so an output that is a symbolic link counts as an existing
    // file, not as the folder it may point at.
    if (::lstat(output.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(u"結合後のファイルと同じ名前のフォルダがあります"_s, plan.output, EISDIR);
        if (!replaceExisting)
            return fail(u"結合後のファイルが既にあります"_s, plan.output, EEXIST);
    }
    const QString folder = plan.output.left(plan.output.lastIndexOf(u'/') + 1);
    const QString name = plan.output.mid(folder.size());
    // Folder "/d/" and name "big.zip" give "/d/.big.zip.<base-36 number>.tmp". O_EXCL makes a
    // taken name fail with EEXIST, which only leads to another try, up to 100 times.
    for (int attempt = 0; attempt < 100 && m_outFd < 0; ++attempt) {
        const QString path = folder + u'.' + name + u'.'
                             + QString::number(QRandomGenerator::global()->generate(), 36) + u".tmp"_s;
        m_outFd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_outFd >= 0) {
            m_tempPath = path;
            // A replaced file keeps who may read it.
            if (replaceExisting && st.st_mode != 0)
                ::fchmod(m_outFd, st.st_mode & 0777);
        }
        else if (errno != EEXIST)
            return fail(u"結合後のファイルを作成できませんでした"_s, plan.output, errno);
    }
    if (m_outFd < 0)
        return fail(u"結合後のファイルを作成できませんでした"_s, plan.output, EEXIST);
    for (const QString& piece : plan.pieces)
        m_total += QFileInfo(piece).size();
    return m_state;
}

FileJoiner::State FileJoiner::step()
{
    if (m_state != State::Running)
        return m_state;
    if (m_stopRequested)
        return finish(State::Stopped);
    if (m_pieceFd < 0) {
        if (m_piece >= m_plan.pieces.size())
            return complete();
        if (!openPiece())
            return m_state;
    }
    copyBlock();
    return m_state;
}

FileJoiner::State FileJoiner::run()
{
    while (step() == State::Running) {
    }
    return m_state;
}

int FileJoiner::percent() const
{
    if (m_total <= 0)
        return m_state == State::Done ? 100 : 0;
    // This rounds to the nearest whole percent: 1 of 3 bytes gives (100 + 1) / 3 = 33, and 2 of 3
    // gives (200 + 1) / 3 = 67.
    return int((m_done * 100 + m_total / 2) / m_total);
}

bool FileJoiner::openPiece()
{
    const QString& path = m_plan.pieces.at(m_piece);
    // A pipe or a device named like a piece would block or never end.
    const RegularFile::Result opened = RegularFile::open(path, &m_pieceFd);
    if (!opened.ok()) {
        // Taken away since the set was counted: a join without it would be silently short.
        const int number = opened.status == RegularFile::Status::Missing ? ENOENT
                           : opened.status == RegularFile::Status::Failed ? opened.error
                                                                            : EINVAL;
        fail(u"分割ファイルを開けませんでした"_s, path, number);
        return false;
    }
    m_pieceLeft = opened.size;
    return true;
}

bool FileJoiner::copyBlock()
{
    const QString& path = m_plan.pieces.at(m_piece);
    // A piece of zero bytes gives want 0. Nothing is read or written, and advance(0) closes the
    // piece and moves on.
    const qint64 want = qMin(m_pieceLeft, m_blockSize);
    ssize_t got = 0;
    if (want > 0 && m_kernelCopy) {
        // The kernel copies between the files without passing the bytes through us.
        got = ::copy_file_range(m_pieceFd, nullptr, m_outFd, nullptr, size_t(want), 0);
        // These errors mean the kernel cannot copy between these files, for example across file
        // systems. This block and every later one then fall back to read and write.
        if (got < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
            m_kernelCopy = false;
            got = 0;
        } else if (got < 0) {
            // An interrupted call copies nothing. Returning true leaves the state Running, so the
            // next step retries the block.
            if (errno == EINTR)
                return true;
            fail(u"結合後のファイルに書き込めませんでした"_s, m_plan.output, errno);
            return false;
        } else if (got == 0) {
            fail(u"結合中に分割ファイルが短くなりました"_s, path, EIO);
            return false;
        } else {
            return advance(got);
        }
    }
    if (want > 0) {
        got = ::read(m_pieceFd, m_buffer.get(), size_t(want));
        if (got < 0) {
            if (errno == EINTR)
                return true;
            fail(u"分割ファイルを読み込めませんでした"_s, path, errno);
            return false;
        }
        if (got == 0) {
            fail(u"結合中に分割ファイルが短くなりました"_s, path, EIO);
            return false;
        }
    }
    for (ssize_t written = 0; written < got;) {
        const ssize_t n = ::write(m_outFd, m_buffer.get() + written, size_t(got - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(u"結合後のファイルに書き込めませんでした"_s, m_plan.output, n < 0 ? errno : ENOSPC);
            return false;
        }
        written += n;
    }
    return advance(got);
}

bool FileJoiner::advance(qint64 got)
{
    m_pieceLeft -= got;
    m_done += got;
    if (m_pieceLeft == 0) {
        ::close(m_pieceFd);
        m_pieceFd = -1;
        ++m_piece;
    }
    return true;
}

FileJoiner::State FileJoiner::complete()
{
    // EINVAL means the file cannot be synced at all, and that is not treated as a failure.
    if (::fsync(m_outFd) != 0 && errno != EINVAL)
        return fail(u"結合後のファイルに書き込めませんでした"_s, m_plan.output, errno);
    const int fd = m_outFd;
    // m_outFd is cleared before close, so finish does not close the descriptor a second time after
    // a failed close.
    m_outFd = -1;
    if (::close(fd) != 0)
        return fail(u"結合後のファイルに書き込めませんでした"_s, m_plan.output, errno);
    const QByteArray from = QFile::encodeName(m_tempPath);
    const QByteArray to = QFile::encodeName(m_plan.output);
    if (m_replace) {
        if (::rename(from.constData(), to.constData()) != 0)
            return fail(u"結合後のファイルの名前を付けられませんでした"_s, m_plan.output, errno);
    } else {
        // Without replacement, the rename goes through SafeRename. The first line of its error
        // text is read as the error number passed to fail.
        const QString error = SafeRename::F_Rename(from, to);
        if (!error.isEmpty())
            return fail(u"結合後のファイルの名前を付けられませんでした"_s, m_plan.output,
                        error.section(u"\r\n"_s, 0, 0).toInt());
    }
    m_tempPath.clear();
    return finish(State::Done);
}

FileJoiner::State FileJoiner::fail(const QString& what, const QString& path, int errorNumber)
{
    m_error = what + u"。\r\n"_s + path + u"\r\n"_s + AtomicFile::F_SystemErrorText(errorNumber);
    return finish(State::Failed);
}

FileJoiner::State FileJoiner::finish(State state)
{
    if (m_pieceFd >= 0) {
        ::close(m_pieceFd);
        m_pieceFd = -1;
    }
    if (m_outFd >= 0) {
        ::close(m_outFd);
        m_outFd = -1;
    }
    if (state != State::Done && !m_tempPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
    }
    m_state = state;
    return state;
}
