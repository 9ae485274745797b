/*
 * Reads archive headers through libarchive for the kinds F_Reads names. open sets up a reader with
 * only that kind's format, next moves on header by header, and name and info describe the current
 * entry. Two fallbacks reopen the file. A tar file libarchive cannot open is retried as a single
 * compressed stream, and an LZH file that fails part way through is read again with CP932 names,
 * skipping the entries already handed out. release frees the reader and the descriptor before each
 * reopen and on destruction.
 */
#include "archive/ArchiveReader.h"

#include "archive/EntryName.h"
#include "platform/RegularFile.h"

#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <limits>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr size_t kBlock = 64 * 1024;

// The compressions tar files come in. Filters that would start an outside program (lrzip,
// lzop, grzip) stay off: listing a file must never run one.
void enableCompressions(archive* a)
{
    archive_read_support_filter_gzip(a);
    archive_read_support_filter_bzip2(a);
    archive_read_support_filter_xz(a);
    archive_read_support_filter_lzma(a);
    archive_read_support_filter_lzip(a);
    archive_read_support_filter_zstd(a);
    archive_read_support_filter_lz4(a);
    archive_read_support_filter_compress(a);
}

void enableFormat(archive* a, const QString& kind)
{
    if (kind == u"LZH"_s) {
        archive_read_support_format_lha(a);
    } else if (kind == u"ZIP"_s) {
        archive_read_support_format_zip(a);
    } else if (kind == u"RAR"_s) {
        archive_read_support_format_rar(a);
        archive_read_support_format_rar5(a);
    } else if (kind == u"CAB"_s) {
        archive_read_support_format_cab(a);
    } else if (kind == u"7ZIP"_s) {
        archive_read_support_format_7zip(a);
    } else if (kind == u"TAR"_s) {
        archive_read_support_format_tar(a);
        archive_read_support_format_gnutar(a);
        enableCompressions(a);
    }
}

// Local time through Qt looks at the zone file on every call, which costs a listing of 100,000
// entries more than reading them. Zone offsets change on whole hours, so one answer per hour
// serves every entry of that hour.
QDateTime localTime(qint64 secs)
{
    // Kept per thread, so readers on different threads never share the cache.
    static thread_local qint64 cachedHour = std::numeric_limits<qint64>::min();
    static thread_local int cachedOffset = 0;
    // Floor division, so a negative time falls into the hour below it: -1 gives hour -1, not 0.
    const qint64 hour = secs >= 0 ? secs / 3600 : (secs - 3599) / 3600;
    if (hour != cachedHour) {
        cachedOffset = QDateTime::fromSecsSinceEpoch(secs).offsetFromUtc();
        cachedHour = hour;
    }
    // Built from the cached offset, which skips the zone lookup.
    return QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, cachedOffset);
}

} // namespace

ArchiveReader::ArchiveReader(const QString& kind) : m_kind(kind) {}

ArchiveReader::~ArchiveReader()
{
    release();
}

void ArchiveReader::release()
{
    // m_entry belongs to the reader and goes with it.
    if (m_archive)
        archive_read_free(m_archive);
    m_archive = nullptr;
    m_entry = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool ArchiveReader::F_Reads(const QString& kind)
{
    static const QStringList kinds = {u"7ZIP"_s, u"CAB"_s, u"LZH"_s, u"RAR"_s, u"TAR"_s, u"ZIP"_s};
    return kinds.contains(kind);
}

void ArchiveReader::fail(const QString& what)
{
    // When there is a reader and it has an error text, that text follows in full-width brackets.
    const char* text = m_archive ? archive_error_string(m_archive) : nullptr;
    m_error = text ? what + u"（"_s + QString::fromLocal8Bit(text) + u"）"_s : what;
}

bool ArchiveReader::open(const QString& path)
{
    // Each open starts again with neither fallback in force.
    m_path = path;
    m_delivered = 0;
    m_cp932Names = false;
    m_compressedFile = false;
    return openFile(false);
}

bool ArchiveReader::openFile(bool cp932Names)
{
    // Every open, whether first or retried, begins with a freed reader and a closed descriptor.
    release();
    const RegularFile::Result file = RegularFile::open(m_path, &m_fd);
    if (!file.ok()) {
        m_error = RegularFile::reason(file);
        return false;
    }
    m_archive = archive_read_new();
    if (!m_archive) {
        m_error = u"メモリが足りません。"_s;
        return false;
    }
    if (m_compressedFile) {
        archive_read_support_format_raw(m_archive);
        enableCompressions(m_archive);
    } else {
        enableFormat(m_archive, m_kind);
    }
    // Only the LZH retry in next asks for CP932 names.
    if (cp932Names)
        archive_read_set_format_option(m_archive, "lha", "hdrcharset", "CP932");
    if (archive_read_open_fd(m_archive, m_fd, kBlock) != ARCHIVE_OK) {
        fail(u"書庫を開けません。"_s);
        // A single compressed file (a log.gz) belongs to the tar family as well.
        if (m_kind == u"TAR"_s && !m_compressedFile) {
            m_compressedFile = true;
            if (openFile(cp932Names))
                return true;
            m_compressedFile = false;
        }
        return false;
    }
    // Without a compression the raw reader would take any file at all.
    if (m_compressedFile && archive_filter_code(m_archive, 0) == ARCHIVE_FILTER_NONE) {
        m_error = u"書庫を開けません。"_s;
        return false;
    }
    return true;
}

ArchiveReader::Step ArchiveReader::next()
{
    if (!m_archive)
        return Step::Failed;
    const int rc = archive_read_next_header(m_archive, &m_entry);
    if (rc == ARCHIVE_EOF)
        return Step::End;
    // A warning still gives an entry. m_delivered counts entries so that a reread can skip the
    // same number.
    if (rc == ARCHIVE_OK || rc == ARCHIVE_WARN) {
        ++m_delivered;
        return Step::Entry;
    }
    m_entry = nullptr;
    fail(u"書庫が壊れているか、読めない形です。"_s);
    // LZH headers may fail because of names in CP932, so the file is reopened with that charset
    // and the entries already delivered are skipped. After 5 entries, for example, the new reader
    // passes 5 headers and next returns the sixth. If reopening or skipping falls short, the first
    // error stands.
    if (m_kind == u"LZH"_s && !m_cp932Names) {
        const QString firstError = m_error;
        m_cp932Names = true;
        const qint64 skip = m_delivered;
        if (openFile(true)) {
            m_delivered = 0;
            while (m_delivered < skip) {
                const int again = archive_read_next_header(m_archive, &m_entry);
                if (again != ARCHIVE_OK && again != ARCHIVE_WARN)
                    break;
                ++m_delivered;
            }
            if (m_delivered == skip)
                return next();
        }
        m_error = firstError;
    }
    return Step::Failed;
}

bool ArchiveReader::recognised() const
{
    return m_archive && archive_format(m_archive) != 0;
}

QString ArchiveReader::name() const
{
    if (!m_entry)
        return {};
    if (m_compressedFile) {
        // The file's own name less the compression's extension, as gzip -d would name it.
        const QString fileName = QFileInfo(m_path).fileName();
        const qsizetype dot = fileName.lastIndexOf(u'.');
        // "x.log.gz" gives "x.log". A name with no dot, or whose last dot comes first, gets ".out"
        // added instead: ".gz" gives ".gz.out".
        return dot > 0 ? fileName.left(dot) : fileName + u".out"_s;
    }
    // Under a UTF-8 locale this is the stored bytes, or UTF-8 where the entry said so.
    if (const char* raw = archive_entry_pathname(m_entry))
        return EntryName::F_Decode(raw);
    if (const char* utf8 = archive_entry_pathname_utf8(m_entry))
        return QString::fromUtf8(utf8);
    return {};
}

QString ArchiveReader::listedName() const
{
    QString listed = name();
    // Backslash separators, which some archives store, become slashes.
    listed.replace(u'\\', u'/');
    return listed;
}

EntryInfo ArchiveReader::info() const
{
    EntryInfo info;
    if (!m_entry)
        return info;
    info.name = listedName();
    // An unset size or time stays at EntryInfo's default.
    if (archive_entry_size_is_set(m_entry))
        info.originalSize = archive_entry_size(m_entry);
    if (archive_entry_mtime_is_set(m_entry))
        info.time = localTime(archive_entry_mtime(m_entry));
    else if (m_compressedFile)
        info.time = QFileInfo(m_path).lastModified();
    if (const char* mode = archive_entry_strmode(m_entry))
        info.attribute = QString::fromLatin1(mode).trimmed();
    return info;
}
