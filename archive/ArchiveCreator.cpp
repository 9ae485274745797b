/*
 * Builds one archive in steps. start checks the request, then opens a hidden temporary file beside
 * the target and a writer on it: libarchive for most kinds, CabWriter for cabinets. Each later
 * step either copies one block of the file being added or takes the next item and writes its
 * header; folder mode takes items from CreatorWalk, and single-file mode adds the source once.
 * When the items run out, finishWriting closes the writer, syncs the file and renames it to the
 * archive's name. Every failure or stop passes through finish, which closes every descriptor and
 * removes the temporary file unless the run is Done.
 */
#include "archive/ArchiveCreator.h"

#include "archive/CabWriter.h"
#include "archive/CompKind.h"
#include "platform/AtomicFile.h"
#include "platform/SafeRename.h"

#include <QFile>
#include <QRandomGenerator>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <string>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Everything up to and including the last slash: "/a/b.zip" gives "/a/". With no slash,
// lastIndexOf gives -1, so left(0) is empty.
QString folderOf(const QString& path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

// Everything after the last slash, or the whole path when it has none: "/a/b.zip" gives "b.zip".
QString nameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The library converts names through the C locale's character set: under a plain "C" locale every
// Japanese name would be lost. Names are UTF-8 here whatever the user's locale says.
class Utf8Names {
public:
    // Switches LC_CTYPE to C.UTF-8 only when the current codeset is not already UTF-8, and
    // remembers the old name so the destructor can put it back. If the switch fails, there is
    // nothing to restore.
    Utf8Names()
    {
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
            return;
        // The text setlocale returns may be overwritten by the next call, so it is copied before
        // the switch.
        if (const char* current = std::setlocale(LC_CTYPE, nullptr))
            m_old = current;
        m_changed = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    }
    ~Utf8Names()
    {
        // Only a switch this object made is undone.
        if (m_changed)
            std::setlocale(LC_CTYPE, m_old.c_str());
    }
    // A copy would restore the locale a second time.
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    std::string m_old;
    bool m_changed = false;
};

QString reasonOf(int number)
{
    return AtomicFile::F_SystemErrorText(number);
}

// Prefers libarchive's own message. Without one, it uses the errno the library recorded, or EIO
// when that is zero, so a failure always carries some reason.
QString libraryReason(struct archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : reasonOf(archive_errno(a) != 0 ? archive_errno(a) : EIO);
}

}  // namespace

// One buffer, allocated once, serves every block of every file.
ArchiveCreator::ArchiveCreator() : m_buffer(new char[size_t(kBlockSize)])
{
}

ArchiveCreator::~ArchiveCreator()
{
    if (m_state == State::Running)
        finish(State::Stopped);
}

ArchiveCreator::State ArchiveCreator::start(const Request& request)
{
    // Held for the whole call, so anything done below converts names as UTF-8.
    const Utf8Names names;
    // A run still going is abandoned first, which removes its temporary file, before the fields
    // are reset for the new request.
    if (m_state == State::Running)
        finish(State::Stopped);
    m_request = request;
    m_stopRequested = false;
    m_error.clear();
    m_log.clear();
    m_entries = 0;
    m_singleDone = false;
    m_tempPath.clear();
    m_targetExists = false;
    m_tempStatus = {};
    // The state is Running before any check, so each fail() below moves it straight to Failed and
    // finish() releases whatever was opened so far.
    m_state = State::Running;

    if (!CompKind::F_CanStart(request.kind, request.mode))
        return fail(u"この形式の書庫はここでは作成できません。\r\n"_s + CompKind::F_DisabledReason(request.kind, request.mode));
    const QByteArray target = QFile::encodeName(request.archivePath);
    struct stat st {};
    // lstat judges a link named like the archive as the link itself. A directory there always
    // fails, and an existing file fails unless replacing is allowed.
    if (::lstat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(u"書庫と同じ名前のフォルダがあります。\r\n"_s + request.archivePath);
        if (!request.replaceExisting)
            return fail(u"書庫と同じ名前のファイルが既にあります。\r\n"_s + request.archivePath);
        // The target's identity and mode are kept so it can be recognised among the sources and
        // its permissions copied to the temporary file. stat follows a link, so for a link it is
        // the link's target that gets compared.
        m_targetExists = ::stat(target.constData(), &m_targetStatus) == 0;
    }
    // Folder mode only needs the walk to start. Single-file mode needs a regular file (stat
    // follows links) that is not the very archive being replaced.
    if (request.mode == 0) {
        const QString walkError = m_walk.start(request.source);
        if (!walkError.isEmpty())
            return fail(walkError);
    } else if (::stat(QFile::encodeName(request.source).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return fail(u"圧縮するファイルがありません。\r\n"_s + request.source);
    } else if (m_targetExists && st.st_dev == m_targetStatus.st_dev && st.st_ino == m_targetStatus.st_ino) {
        // x.zip packed as "x" + ".zip" would replace the very file it was to hold.
        return fail(u"圧縮するファイルと書庫が同じファイルです。\r\n"_s + request.source);
    }
    // The temporary file must exist before the writer, which opens onto its descriptor. When
    // either one fails, Failed has already been set.
    if (!openTemporary() || !openWriter())
        return m_state;
    return m_state;
}

bool ArchiveCreator::openTemporary()
{
    const QString folder = folderOf(m_request.archivePath);
    // Up to 100 random names are tried. O_EXCL makes a name already in use fail with EEXIST rather
    // than reusing it, and any other error ends the tries at once. For /d/x.zip, one name might be
    // /d/.x.zip.k3f9z.tmp.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Hidden and unlikely to meet anything of the user's; the final name is taken by rename.
        const QString path = folder + u'.' + nameOf(m_request.archivePath) + u'.'
                             + QString::number(QRandomGenerator::global()->generate(), 36) + u".tmp"_s;
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_tempFd = fd;
            m_tempPath = path;
            ::fstat(fd, &m_tempStatus);
            // A replaced archive keeps who may read it.
            if (m_targetExists)
                ::fchmod(fd, m_targetStatus.st_mode & 0777);
            return true;
        }
        if (errno != EEXIST) {
            fail(u"書庫を作成できませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + reasonOf(errno));
            return false;
        }
    }
    // All 100 names were taken, so the failure is reported as EEXIST.
    fail(u"書庫を作成できませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + reasonOf(EEXIST));
    return false;
}

bool ArchiveCreator::isCab() const
{
    return m_request.kind == CompKind::Cab;
}

// Cabinets and 7-Zip get no symbolic-link entries; every other kind does.
bool ArchiveCreator::formatHasLinks() const
{
    return m_request.kind != CompKind::Cab && m_request.kind != CompKind::SevenZip;
}

bool ArchiveCreator::openWriter()
{
    // Cabinets are gathered by CabWriter and written only at the end, so no libarchive writer is
    // made for them.
    if (isCab()) {
        m_cab = std::make_unique<CabWriter>();
        return true;
    }
    m_archive = archive_write_new();
    int status = ARCHIVE_OK;
    // Each kind picks a libarchive format plus its filters and options. An unknown kind counts as
    // fatal and fails below with whatever reason libraryReason finds.
    switch (m_request.kind) {
    case CompKind::Zip:
        status = archive_write_set_format_zip(m_archive);
        // Names in UTF-8 with the flag that says so, readable everywhere without guessing.
        if (status == ARCHIVE_OK)
            status = archive_write_set_options(m_archive, "zip:hdrcharset=UTF-8");
        break;
    case CompKind::Tar:
        // The restricted pax format writes ustar headers and adds pax extensions only to entries
        // that need them.
        status = archive_write_set_format_pax_restricted(m_archive);
        break;
    case CompKind::TarBzip2:
        status = archive_write_set_format_pax_restricted(m_archive);
        if (status == ARCHIVE_OK)
            status = archive_write_add_filter_bzip2(m_archive);
        if (status == ARCHIVE_OK)
            status = archive_write_set_options(m_archive, "bzip2:compression-level=9");
        break;
    case CompKind::TarGzip:
        status = archive_write_set_format_pax_restricted(m_archive);
        if (status == ARCHIVE_OK)
            status = archive_write_add_filter_gzip(m_archive);
        if (status == ARCHIVE_OK)
            status = archive_write_set_options(m_archive, "gzip:compression-level=9");
        break;
    case CompKind::Gz:
        // The raw format writes entry data with no headers, so gzip wraps just the one stream of
        // data.
        status = archive_write_set_format_raw(m_archive);
        if (status == ARCHIVE_OK)
            status = archive_write_add_filter_gzip(m_archive);
        break;
    case CompKind::SevenZip:
        status = archive_write_set_format_7zip(m_archive);
        if (status == ARCHIVE_OK)
            status = archive_write_set_options(m_archive, "7zip:compression=lzma1");
        break;
    default:
        status = ARCHIVE_FATAL;
        break;
    }
    if (status == ARCHIVE_OK)
        status = archive_write_open_fd(m_archive, m_tempFd);
    if (status != ARCHIVE_OK) {
        fail(u"書庫を作成できませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + libraryReason(m_archive));
        return false;
    }
    return true;
}

ArchiveCreator::State ArchiveCreator::step()
{
    // Idle, Done, Stopped and Failed all return at once, so step can be called again after the run
    // ends.
    if (m_state != State::Running)
        return m_state;
    const Utf8Names names;
    // A stop is honoured only between steps, never in the middle of a block.
    if (m_stopRequested)
        return finish(State::Stopped);
    // While a file is open, each step copies one block of it. No new item is taken until that file
    // has been fully copied.
    if (m_fileFd >= 0) {
        copyBlock();
        return m_state;
    }
    CreatorWalk::Item item;
    // In single-file mode, the first step adds the source under its own name and the second
    // finishes the archive.
    if (m_request.mode == 1) {
        if (m_singleDone)
            return finishWriting();
        m_singleDone = true;
        item.type = CreatorWalk::Item::Type::File;
        item.path = QFile::encodeName(m_request.source);
        item.name = nameOf(m_request.source);
        ::stat(item.path.constData(), &item.status);
        addItem(item);
        return m_state;
    }
    // The walk ends either with an error, which fails the run, or cleanly, which completes it.
    if (!m_walk.next(item)) {
        if (!m_walk.error().isEmpty())
            return fail(m_walk.error());
        return finishWriting();
    }
    addItem(item);
    return m_state;
}

ArchiveCreator::State ArchiveCreator::run()
{
    // Drives step to an end state without pausing for events.
    while (step() == State::Running) {
    }
    return m_state;
}

void ArchiveCreator::skip(const QString& path, const QString& why)
{
    m_log.append(path + u" : "_s + why);
}

// Matches the temporary file and, when replacing, the archive being replaced. The comparison is by
// device and inode, so another path to the same file still matches.
bool ArchiveCreator::isOwnOutput(const struct stat& status) const
{
    const auto same = [&status](const struct stat& other) {
        return status.st_dev == other.st_dev && status.st_ino == other.st_ino;
    };
    return same(m_tempStatus) || (m_targetExists && same(m_targetStatus));
}

// Returns false only after fail() has set Failed. Each skipped kind of item is logged and returns
// true, so the run goes on.
bool ArchiveCreator::addItem(const CreatorWalk::Item& item)
{
    using Type = CreatorWalk::Item::Type;
    const QString shown = QFile::decodeName(item.path);
    switch (item.type) {
    case Type::Folder:
        if (isCab())
            return true;   // cabinets hold files only; their paths carry the folders
        if (!writeHeader(item, {}))
            return false;
        ++m_entries;
        return true;
    case Type::File:
        if (isOwnOutput(item.status)) {
            skip(shown, u"作成中の書庫そのものなので含めませんでした"_s);
            return true;
        }
        return beginFile(item);
    case Type::Link: {
        if (!formatHasLinks()) {
            skip(shown, u"この形式はリンクを入れられないため含めませんでした"_s);
            return true;
        }
        // readlink does not terminate its text, so the buffer is cut to the length it returns.
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(item.path.constData(), target.data(), size_t(target.size()));
        if (n < 0) {
            fail(u"リンクを読めませんでした。\r\n"_s + shown + u"\r\n"_s + reasonOf(errno));
            return false;
        }
        target.truncate(n);
        if (!writeHeader(item, target))
            return false;
        ++m_entries;
        return true;
    }
    case Type::Special:
        skip(shown, u"パイプ・デバイス・ソケットは含めませんでした"_s);
        return true;
    case Type::OtherFileSystem:
        skip(shown, u"別のファイルシステムにあるため含めませんでした"_s);
        return true;
    case Type::BadName:
        skip(shown, u"名前が UTF-8 でないため含めませんでした"_s);
        return true;
    }
    return true;
}

bool ArchiveCreator::beginFile(const CreatorWalk::Item& item)
{
    const QString shown = QFile::decodeName(item.path);
    // Without waiting: something put there meanwhile might be a pipe, which would block for ever.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (m_request.mode == 0 ? O_NOFOLLOW : 0);
    const int fd = ::open(item.path.constData(), flags);
    if (fd < 0) {
        fail(u"圧縮するファイルを開けませんでした。\r\n"_s + shown + u"\r\n"_s + reasonOf(errno));
        return false;
    }
    struct stat now {};
    // The opened file must still be a regular file with the inode the walk saw; otherwise it was
    // swapped between the walk and the open.
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_ino != item.status.st_ino) {
        ::close(fd);
        fail(u"圧縮中にファイルが置き換えられました。\r\n"_s + shown);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // CabWriter receives the path, the name and the fresh status; this descriptor is not kept.
    if (isCab()) {
        ::close(fd);
        m_cab->add(item.path, item.name, now);
        ++m_entries;
        return true;
    }
    // The header takes its size from the fresh fstat rather than the walk's, because the copy
    // counts down exactly that length.
    CreatorWalk::Item sized = item;
    sized.status = now;
    if (!writeHeader(sized, {})) {
        ::close(fd);
        return false;
    }
    m_fileFd = fd;
    m_filePath = item.path;
    m_fileLeft = qint64(now.st_size);
    // An empty file has no blocks to copy, so it counts as done at once.
    if (m_fileLeft == 0) {
        ::close(m_fileFd);
        m_fileFd = -1;
        ++m_entries;
    }
    return true;
}

bool ArchiveCreator::copyBlock()
{
    // Never reads more than is left. With 2.5 MiB to go, the blocks are 1 MiB, 1 MiB and 0.5 MiB,
    // so no more data is written than the header announced.
    const qint64 want = qMin(m_fileLeft, kBlockSize);
    const ssize_t n = ::read(m_fileFd, m_buffer.get(), size_t(want));
    const QString shown = QFile::decodeName(m_filePath);
    if (n < 0) {
        // An interrupted read consumed nothing, so the next step simply tries again.
        if (errno == EINTR)
            return true;
        fail(u"圧縮するファイルを読めませんでした。\r\n"_s + shown + u"\r\n"_s + reasonOf(errno));
        return false;
    }
    if (n == 0) {
        // The header already promised the old length.
        fail(u"圧縮中にファイルが短くなりました。\r\n"_s + shown);
        return false;
    }
    if (archive_write_data(m_archive, m_buffer.get(), size_t(n)) < 0) {
        fail(u"書庫に書き込めませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + libraryReason(m_archive));
        return false;
    }
    // A short read just leaves more for the next step.
    m_fileLeft -= n;
    if (m_fileLeft == 0) {
        ::close(m_fileFd);
        m_fileFd = -1;
        ++m_entries;
    }
    return true;
}

bool ArchiveCreator::writeHeader(const CreatorWalk::Item& item, const QByteArray& linkTarget)
{
    using Type = CreatorWalk::Item::Type;
    archive_entry* entry = archive_entry_new();
    QString name = item.name;
    // A trailing slash marks a folder in its name as well as in its type.
    if (item.type == Type::Folder)
        name += u'/';
    archive_entry_update_pathname_utf8(entry, name.toUtf8().constData());
    const struct stat& st = item.status;
    if (item.type == Type::Folder) {
        archive_entry_set_filetype(entry, AE_IFDIR);
    } else if (item.type == Type::Link) {
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_copy_symlink(entry, linkTarget.constData());
    } else {
        archive_entry_set_filetype(entry, AE_IFREG);
        // Only regular files get a size; folders and links carry none.
        archive_entry_set_size(entry, la_int64_t(st.st_size));
    }
    // Permission bits only: set-id bits have no business travelling in an archive.
    archive_entry_set_perm(entry, st.st_mode & 0777);
    archive_entry_set_mtime(entry, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    archive_entry_set_uid(entry, st.st_uid);
    archive_entry_set_gid(entry, st.st_gid);
    const int status = archive_write_header(m_archive, entry);
    archive_entry_free(entry);
    // Warnings still count as a written header; only worse results stop the run.
    if (status < ARCHIVE_WARN) {
        fail(u"書庫に書き込めませんでした。\r\n"_s + QFile::decodeName(item.path) + u"\r\n"_s + libraryReason(m_archive));
        return false;
    }
    return true;
}

ArchiveCreator::State ArchiveCreator::finishWriting()
{
    if (isCab()) {
        // A cabinet with no files fails rather than being written empty.
        if (m_cab->count() == 0)
            return fail(u"圧縮するファイルがありません。\r\n"_s + m_request.source);
        // CabWriter is handed the stop flag through the lambda, so a stop can end a long cabinet
        // write. An error while a stop is pending counts as Stopped, not Failed.
        const QString reason = m_cab->write(m_tempPath, [this] { return m_stopRequested; });
        if (!reason.isEmpty())
            return m_stopRequested ? finish(State::Stopped)
                                   : fail(u"書庫に書き込めませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + reason);
    } else {
        // Closing flushes what the writer and its filters still hold. An error here means the
        // archive is incomplete.
        const int status = archive_write_close(m_archive);
        if (status != ARCHIVE_OK)
            return fail(u"書庫に書き込めませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + libraryReason(m_archive));
        archive_write_free(m_archive);
        m_archive = nullptr;
    }
    // The data reaches the disk before the rename makes it visible under its final name. EINVAL,
    // which a file system that cannot sync returns, is let through.
    if (::fsync(m_tempFd) != 0 && errno != EINVAL)
        return fail(u"書庫に書き込めませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + reasonOf(errno));
    // m_tempFd is cleared before close, so finish will not close it a second time whatever close
    // returns.
    const int fd = m_tempFd;
    m_tempFd = -1;
    if (::close(fd) != 0)
        return fail(u"書庫に書き込めませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + reasonOf(errno));
    const QByteArray from = QFile::encodeName(m_tempPath);
    const QByteArray to = QFile::encodeName(m_request.archivePath);
    // Replacing uses rename, which swaps the name in one step. Otherwise SafeRename is used, and
    // its message keeps only the text after its first line.
    if (m_request.replaceExisting) {
        if (::rename(from.constData(), to.constData()) != 0)
            return fail(u"書庫の名前を付けられませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s + reasonOf(errno));
    } else {
        // Something of that name that appeared while we were writing is the user's, not ours.
        const QString error = SafeRename::F_Rename(from, to);
        if (!error.isEmpty())
            return fail(u"書庫の名前を付けられませんでした。\r\n"_s + m_request.archivePath + u"\r\n"_s
                        + error.section(u"\r\n"_s, 1));
    }
    // The temporary name now belongs to the archive, so temporaryPath() reports nothing left over.
    m_tempPath.clear();
    return finish(State::Done);
}

ArchiveCreator::State ArchiveCreator::fail(const QString& text)
{
    m_error = text;
    return finish(State::Failed);
}

// Releases the source file, the writer, the cabinet data and then the temporary descriptor, and
// removes the temporary file unless the state is Done. Each release checks and resets its own
// handle, so calling this again does nothing more.
ArchiveCreator::State ArchiveCreator::finish(State state)
{
    if (m_fileFd >= 0) {
        ::close(m_fileFd);
        m_fileFd = -1;
    }
    if (m_archive) {
        // Nothing more may reach the file: it is about to be removed.
        archive_write_fail(m_archive);
        archive_write_free(m_archive);
        m_archive = nullptr;
    }
    m_cab.reset();
    if (m_tempFd >= 0) {
        ::close(m_tempFd);
        m_tempFd = -1;
    }
    if (state != State::Done && !m_tempPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_tempPath).constData());
        m_tempPath.clear();
    }
    m_state = state;
    return state;
}
