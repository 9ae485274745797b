#include "archive/SafeExtractor.h"

#include "archive/ArchiveReader.h"
#include "archive/EntryName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A big entry polls the stop request while its data is copied, but not for every block: asking
// may run the window's pending events.
constexpr qint64 kPollBytes = 4 * 1048576;

} // namespace

SafeExtractor::SafeExtractor(const QString& kind, const ArchiveRequest& request)
    : m_kind(kind), m_request(request)
{
}

SafeExtractor::~SafeExtractor()
{
    if (m_writer)
        archive_write_free(m_writer);
}

bool SafeExtractor::stopped()
{
    if (!m_stop && m_request.stopRequested && m_request.stopRequested())
        m_stop = true;
    return m_stop;
}

void SafeExtractor::log(const QString& entry, const QString& reason)
{
    m_failed = true;
    if (m_request.log)
        m_request.log(entry.isEmpty() ? reason : entry + u"："_s + reason);
}

QString SafeExtractor::diskError() const
{
    const char* text = archive_error_string(m_writer);
    return text ? u"書き込みに失敗しました（"_s + QString::fromLocal8Bit(text) + u"）"_s
                : u"書き込みに失敗しました。"_s;
}

int SafeExtractor::run()
{
    const QString destination = m_request.destination;
    if (destination.isEmpty() || !QDir().mkpath(destination) || !QFileInfo(destination).isDir()) {
        log({}, u"解凍先フォルダ「"_s + destination + u"」を作成できません。"_s);
        return 1;
    }
    // The resolved folder, so that libarchive's check for links along the path meets none of
    // the folders above the destination.
    m_root = QFile::encodeName(QFileInfo(destination).canonicalFilePath());
    if (!m_root.endsWith('/'))
        m_root.append('/');

    ArchiveReader reader(m_kind);
    if (!reader.open(m_request.archivePath)) {
        log({}, reader.error());
        return 1;
    }
    m_writer = archive_write_disk_new();
    // The paths libarchive gets are the resolved destination plus a cleaned relative name, so
    // they are absolute by construction (the working folder is never changed); absolute entry
    // names were refused before that. No owner is restored: everything belongs to the user.
    archive_write_disk_set_options(m_writer, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM
                                                 | ARCHIVE_EXTRACT_SECURE_SYMLINKS
                                                 | ARCHIVE_EXTRACT_SECURE_NODOTDOT);

    const bool single = !m_request.entryName.isEmpty();
    bool found = false;
    while (!stopped()) {
        const ArchiveReader::Step step = reader.next();
        if (step == ArchiveReader::Step::End)
            break;
        if (step == ArchiveReader::Step::Failed) {
            log({}, reader.error());
            break;
        }
        const QString name = reader.listedName();
        if (single && name != m_request.entryName)
            continue;
        found = true;
        if (prepare(reader.entry(), name))
            writeEntry(reader.entry(), reader.handle(), name);
        if (single)
            break;
    }
    if (archive_write_close(m_writer) != ARCHIVE_OK)
        log({}, diskError());
    if (m_stop)
        log({}, u"解凍を中止しました。"_s);
    else if (single && !found)
        log(m_request.entryName, u"書庫にありません。"_s);
    return m_failed ? 1 : 0;
}

bool SafeExtractor::prepare(archive_entry* entry, const QString& name)
{
    const EntryName::Cleaned cleaned = EntryName::F_Clean(name);
    if (!cleaned.refusal.isEmpty()) {
        log(name, cleaned.refusal);
        return false;
    }
    mode_t type = archive_entry_filetype(entry);
    if (cleaned.path.isEmpty()) {
        // "./" and the like name the destination itself; a file without a name has nowhere to go.
        if (type != AE_IFDIR)
            log(name, u"名前のないファイルは解凍しません。"_s);
        return false;
    }
    const char* hardlink = archive_entry_hardlink(entry);
    if (type == AE_IFCHR || type == AE_IFBLK || type == AE_IFIFO || type == AE_IFSOCK) {
        log(name, u"デバイスファイル・名前付きパイプ・ソケットは解凍しません。"_s);
        return false;
    }
    if (type == 0 && !hardlink)
        type = AE_IFREG;

    if (hardlink) {
        const EntryName::Cleaned target = EntryName::F_Clean(EntryName::F_Decode(hardlink));
        if (!target.refusal.isEmpty() || target.path.isEmpty() || !foldersAreReal(target.path)) {
            log(name, u"解凍先の外を指すハードリンクは作りません。"_s);
            return false;
        }
        archive_entry_copy_hardlink(entry, (m_root + QFile::encodeName(target.path)).constData());
    } else if (type == AE_IFLNK) {
        const char* target = archive_entry_symlink(entry);
        if (!target || !EntryName::F_LinkStaysInside(cleaned.path, target)) {
            log(name, u"解凍先の外を指すシンボリックリンクは作りません。"_s);
            return false;
        }
    }
    archive_entry_copy_pathname(entry, (m_root + QFile::encodeName(cleaned.path)).constData());
    archive_entry_set_filetype(entry, type);
    // No set-id bits; and the owner can always read and remove what was extracted.
    mode_t perm = archive_entry_perm(entry) & 01777;
    perm |= (type == AE_IFDIR) ? 0700 : 0600;
    archive_entry_set_perm(entry, perm);
    return true;
}

bool SafeExtractor::foldersAreReal(const QString& relativePath) const
{
    // A folder along the path a hard link points at that is a symbolic link would reach
    // outside; refused here with our own reason before libarchive is asked.
    const QStringList parts = relativePath.split(u'/');
    QByteArray path = m_root;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += QFile::encodeName(parts.at(i));
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0)
            return true;   // nothing there: the link fails with libarchive's reason
        if (!S_ISDIR(status.st_mode))
            return false;
        path += '/';
    }
    return true;
}

bool SafeExtractor::writeEntry(archive_entry* entry, archive* reader, const QString& name)
{
    const int rc = archive_write_header(m_writer, entry);
    if (rc < ARCHIVE_WARN) {
        log(name, diskError());
        return false;
    }
    bool ok = true;
    // A compressed single file does not know its size before it is read.
    const bool hasData = !archive_entry_size_is_set(entry) || archive_entry_size(entry) > 0;
    if (hasData && archive_entry_filetype(entry) == AE_IFREG)
        ok = copyData(reader, name);
    if (archive_write_finish_entry(m_writer) < ARCHIVE_WARN && ok) {
        log(name, diskError());
        ok = false;
    }
    // libarchive pads a file cut short to its full size; a file of zeros at the end is worse
    // than none.
    if (!ok && archive_entry_filetype(entry) == AE_IFREG && !archive_entry_hardlink(entry))
        ::unlink(archive_entry_pathname(entry));
    return ok;
}

bool SafeExtractor::copyData(archive* reader, const QString& name)
{
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int rc = archive_read_data_block(reader, &block, &size, &offset);
        if (rc == ARCHIVE_EOF)
            return true;
        if (rc < ARCHIVE_WARN) {
            const char* text = archive_error_string(reader);
            log(name, text ? u"読み込みに失敗しました（"_s + QString::fromLocal8Bit(text) + u"）"_s
                           : u"読み込みに失敗しました。"_s);
            return false;
        }
        if (archive_write_data_block(m_writer, block, size, offset) < ARCHIVE_WARN) {
            log(name, diskError());
            return false;
        }
        m_sincePoll += qint64(size);
        if (m_sincePoll >= kPollBytes) {
            m_sincePoll = 0;
            if (stopped())
                return false;
        }
    }
}
