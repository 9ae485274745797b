/*
 * Keeps a file of fixed-length records and a 1-based current position, and reads the file from
 * disk again for every operation instead of caching records. Reading goes either through
 * readBytes, which loads the whole file up to kMaxBytes, or through one pread at the current
 * record's offset. Every change builds the complete new file contents in memory and passes them to
 * replace, which recreates a missing file, writes it through AtomicFile::F_Replace and then
 * recounts. Only F_Open and recount set m_count, so moving between records relies on the count
 * taken at the last open or write.
 */
#include "catalogs/CatalogStore.h"

#include "catalogs/CatalogHeapSort.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The cards hold addresses and telephone numbers of other people: nobody else needs to read
// them. Creating the file empty first lets every later replacing write keep that mode.
QString createPrivateFile(const QString& path)
{
    // mkpath only answers true or false, so its failure is reported as ENOENT to get a system
    // message of the same form as the others.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return AtomicFile::F_SystemError(ENOENT);
    return AtomicFile::F_CreatePrivate(path);
}

} // namespace

CatalogStore::CatalogStore(const CatalogLayout& layout, const QString& folder)
    : m_layout(&layout), m_path(QDir(folder).filePath(layout.fileName))
{
}

QString CatalogStore::failure(const QString& what, const QString& reason) const
{
    // `what` holds %1 for the path, which is shown with the platform's separators; the reason
    // follows on its own line after a CRLF.
    return what.arg(QDir::toNativeSeparators(m_path)) + u"\r\n"_s + reason;
}

QString CatalogStore::F_Open()
{
    // Position and count are reset before anything can fail, so a failed open leaves the window on
    // record 1 of an empty catalog.
    m_current = 1;
    m_count = 0;
    // Only a missing file is created; any other status falls through to recount, which reports it
    // when it is not ok.
    if (RegularFile::inspect(m_path).status == RegularFile::Status::Missing) {
        const QString error = createPrivateFile(m_path);
        if (!error.isEmpty())
            return failure(u"%1 を作成できませんでした。"_s, error);
    }
    return recount();
}

QString CatalogStore::recount()
{
    const RegularFile::Result seen = RegularFile::inspect(m_path);
    if (!seen.ok()) {
        m_count = 0;
        return RegularFile::message(m_path, seen);
    }
    // The size is capped at kMaxBytes, then integer division drops a trailing partial record: with
    // recordLength 200, a 1050-byte file counts as 5 records and the last 50 bytes are ignored.
    m_count = int(qMin<qint64>(seen.size, kMaxBytes) / m_layout->recordLength);
    return {};
}

QString CatalogStore::positionText() const
{
    // current() is count + 1 on a record not yet written, so with 3 records a new one reads "4 /
    // 3".
    return u"%1 / %2"_s.arg(current()).arg(m_count == 0 ? 1 : m_count);
}

QString CatalogStore::readBytes(QByteArray& bytes) const
{
    const RegularFile::Result read = RegularFile::read(m_path, kMaxBytes);
    // A missing file reads as an empty catalog rather than an error, so F_Write can build the file
    // from nothing.
    if (read.status == RegularFile::Status::Missing) {
        bytes.clear();
        return {};
    }
    if (!read.ok())
        return RegularFile::message(m_path, read, kMaxBytes);
    bytes = read.bytes;
    return {};
}

QString CatalogStore::F_Read(CatalogRecord& record) const
{
    // Blanked first, so the caller holds a blank record even when the read fails.
    record = CatalogRecord(*m_layout);
    if (isNew())
        return {};
    int fd = -1;
    const RegularFile::Result opened = RegularFile::open(m_path, &fd);
    if (!opened.ok())
        return RegularFile::message(m_path, opened);
    const qsizetype length = m_layout->recordLength;
    QByteArray bytes(length, '\0');
    // The cast to off_t comes before the multiply so large offsets do not overflow int; with
    // recordLength 200, record 3 starts at byte 400.
    const off_t at = off_t(current() - 1) * length;
    qsizetype done = 0;
    int error = 0;
    // pread may return fewer bytes than asked, so the loop carries on from where it stopped and
    // retries on EINTR; a return of 0 (end of file) or any other error ends it.
    while (done < length) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(length - done), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // n == 0 means the file ended inside the record, for example because it was shortened
            // after the last count; error stays 0 and the message says the file became shorter.
            error = n < 0 ? errno : 0;
            break;
        }
        done += n;
    }
    ::close(fd);
    if (done < length)
        return failure(u"%1 のレコードを読めませんでした。"_s,
                       error != 0 ? AtomicFile::F_SystemError(error) : u"ファイルが途中で短くなりました。"_s);
    record = CatalogRecord::fromBytes(*m_layout, bytes);
    return {};
}

QString CatalogStore::F_ReadAll(QList<CatalogRecord>& records) const
{
    records.clear();
    QByteArray bytes;
    const QString error = readBytes(bytes);
    if (!error.isEmpty())
        return error;
    const qsizetype length = m_layout->recordLength;
    // Only whole records are taken: 1050 bytes with length 200 give 5 records, and the 50 trailing
    // bytes are dropped.
    for (qsizetype at = 0; at + length <= bytes.size(); at += length)
        records.append(CatalogRecord::fromBytes(*m_layout, QByteArrayView(bytes).sliced(at, length)));
    return {};
}

QString CatalogStore::replace(const QByteArray& bytes)
{
    // This is checked before the disk is touched, so an oversized result leaves the file
    // unchanged; a Result carrying only the status makes the reason read like the limit message
    // used when reading.
    if (bytes.size() > kMaxBytes)
    {
        RegularFile::Result tooLarge;
        tooLarge.status = RegularFile::Status::TooLarge;
        return failure(u"%1 に書き込めませんでした。"_s, RegularFile::reason(tooLarge, kMaxBytes));
    }
    // A file removed behind our back comes back owner-only, as it was first made.
    QString error = createPrivateFile(m_path);
    if (error.isEmpty())
        error = AtomicFile::F_Replace(m_path, bytes);
    if (!error.isEmpty())
        return failure(u"%1 に書き込めませんでした。"_s, error);
    // Recounted from the file just written, so m_count matches what is on disk.
    return recount();
}

QString CatalogStore::F_Write(const CatalogRecord& record)
{
    QByteArray bytes;
    QString error = readBytes(bytes);
    if (!error.isEmpty())
        return error;
    const qsizetype length = m_layout->recordLength;
    // The count comes from the bytes just read, which can differ from m_count if the file changed
    // since the last count.
    const qsizetype count = bytes.size() / length;
    const qsizetype at = qsizetype(current() - 1) * length;
    // With 5 records on disk and current 6, the record is appended as record 6; if the file shrank
    // to 3 records while current was 6, it becomes record 4 and the position follows it.
    if (current() > count) {
        // A partial record at the end is what a cut-off copy left; the new record takes its place.
        bytes.truncate(count * length);
        bytes.append(record.bytes());
        m_current = int(count + 1);
    } else {
        // Overwrites the current record in place; the bytes of every other record stay as they
        // were.
        bytes.replace(at, length, record.bytes());
    }
    return replace(bytes);
}

QString CatalogStore::F_Delete()
{
    QList<CatalogRecord> records;
    // F_ReadAll drops any partial tail, so the rewritten file loses it as well.
    QString error = F_ReadAll(records);
    if (!error.isEmpty())
        return error;
    QByteArray bytes;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // current() is 1-based; on a new position (count + 1) no index matches, so every whole
        // record is written back.
        if (i + 1 != current())
            bytes.append(records.at(i).bytes());
    }
    error = replace(bytes);
    if (error.isEmpty())
        m_current = 1;
    return error;
}

QString CatalogStore::F_Sort(int field)
{
    QList<CatalogRecord> records;
    QString error = F_ReadAll(records);
    if (!error.isEmpty())
        return error;
    QList<QString> keys;
    QList<qsizetype> keyed;
    QList<qsizetype> blank;
    // keys and keyed run in step: keys[k] is the text of record keyed[k].
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.at(i).isBlank(field)) {
            blank.append(i);
        } else {
            keys.append(records.at(i).text(field));
            keyed.append(i);
        }
    }
    QByteArray bytes;
    // F_Order gives indices into keys in sorted order, and keyed maps them back to records: if
    // keyed is {0, 2, 3} and the order is {2, 0, 1}, the records come out as 3, 0, 2.
    for (const qsizetype k : CatalogHeapSort::F_Order(keys))
        bytes.append(records.at(keyed.at(k)).bytes());
    for (const qsizetype i : blank)
        bytes.append(records.at(i).bytes());
    error = replace(bytes);
    if (error.isEmpty())
        m_current = 1;
    return error;
}

QString CatalogStore::F_Find(const QString& key, std::optional<Hit>& hit) const
{
    hit.reset();
    QList<CatalogRecord> records;
    const QString error = F_ReadAll(records);
    if (!error.isEmpty())
        return error;
    // Both sides are upper-cased, so the match ignores case for every letter that toUpper maps.
    const QString wanted = key.toUpper();
    const QList<int> fields = m_layout->searchFields();
    // The search starts at the current record itself; a position past the last record finds
    // nothing. Fields are tried in searchFields order, so the first matching field of the first
    // matching record is reported, with a 1-based record number.
    for (qsizetype i = current() - 1; i < records.size(); ++i) {
        for (const int field : fields) {
            if (records.at(i).text(field).toUpper().contains(wanted)) {
                hit = Hit{int(i + 1), field};
                return {};
            }
        }
    }
    return {};
}
