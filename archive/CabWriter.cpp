/*
 * Collects files into one MSZIP-compressed folder of a libgcab cabinet and writes the cabinet in a
 * single call. Private owns the cabinet, its folder, the file count, the stop callback and a
 * GCancellable. add only registers entries, and the contents of the files are read while write
 * runs. During the write libgcab calls beforeFile for each file. A requested stop becomes
 * cancellation of the whole write.
 */
#include "archive/CabWriter.h"

#include <QDateTime>
#include <QFile>

#include <gio/gio.h>
#include <libgcab.h>

using namespace Qt::StringLiterals;

struct CabWriter::Private {
    GCabCabinet* cabinet = nullptr;
    GCabFolder* folder = nullptr;
    int count = 0;
    std::function<bool()> stopRequested;
    GCancellable* cancellable = nullptr;
};

namespace {

gboolean beforeFile(GCabFile* /*file*/, gpointer data)
{
    auto* d = static_cast<CabWriter::Private*>(data);
    // A stop is passed on by cancelling the GCancellable that gcab_cabinet_write was given; write
    // then sees it cancelled and reports the stop.
    if (d->stopRequested && d->stopRequested())
        g_cancellable_cancel(d->cancellable);
    return TRUE;
}

bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

}  // namespace

CabWriter::CabWriter() : d(std::make_unique<Private>())
{
    d->cabinet = gcab_cabinet_new();
    d->folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    // The folder joins the cabinet before any file does. d->folder is kept so that add can put
    // entries into it.
    gcab_cabinet_add_folder(d->cabinet, d->folder, nullptr);
    d->cancellable = g_cancellable_new();
}

CabWriter::~CabWriter()
{
    g_object_unref(d->cancellable);
    g_object_unref(d->folder);
    g_object_unref(d->cabinet);
}

int CabWriter::count() const
{
    return d->count;
}

void CabWriter::add(const QByteArray& path, const QString& name, const struct stat& status)
{
    // Cabinets separate folders with a backslash, as the systems that read them expect.
    QString stored = name;
    stored.replace(u'/', u'\\');
    GFile* file = g_file_new_for_path(path.constData());
    GCabFile* entry = gcab_file_new_with_file(stored.toUtf8().constData(), file);
    guint32 attributes = GCAB_FILE_ATTRIBUTE_ARCH;
    // A name with any character above 0x7F gets the UTF flag, marking the stored UTF-8 name as
    // such.
    if (!isAscii(name))
        attributes |= GCAB_FILE_ATTRIBUTE_NAME_IS_UTF;
    // 0222 covers the write bits of owner, group and others; only a file that nobody may write is
    // marked read-only.
    if ((status.st_mode & 0222) == 0)
        attributes |= GCAB_FILE_ATTRIBUTE_RDONLY;
    gcab_file_set_attributes(entry, attributes);
    GDateTime* time = g_date_time_new_from_unix_local(qint64(status.st_mtime));
    gcab_file_set_date_time(entry, time);
    g_date_time_unref(time);
    gcab_folder_add_file(d->folder, entry, FALSE, nullptr, nullptr);
    g_object_unref(entry);
    g_object_unref(file);
    ++d->count;
}

QString CabWriter::write(const QString& path, const std::function<bool()>& stopRequested)
{
    d->stopRequested = stopRequested;
    // The writer seeks back to fill in the header, so it gets a stream that can seek.
    GFile* file = g_file_new_for_path(QFile::encodeName(path).constData());
    GError* error = nullptr;
    // GIO's read-write open requires the file to exist already. On failure the GIO message follows
    // the Japanese text.
    GFileIOStream* io = g_file_open_readwrite(file, nullptr, &error);
    g_object_unref(file);
    if (!io) {
        const QString reason = u"CAB書庫を作成できませんでした。\r\n"_s + QString::fromUtf8(error ? error->message : "");
        if (error)
            g_error_free(error);
        return reason;
    }
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(io));
    const gboolean written = gcab_cabinet_write(d->cabinet, out, beforeFile, nullptr, d.get(), d->cancellable, &error);
    QString reason;
    if (!written) {
        reason = g_cancellable_is_cancelled(d->cancellable)
                     ? u"中止しました。"_s
                     : u"CAB書庫を作成できませんでした。\r\n"_s + QString::fromUtf8(error ? error->message : "");
        if (error)
            g_error_free(error);
        // GIO needs a null GError before g_io_stream_close can report into it.
        error = nullptr;
    }
    // The stream is closed in every case. A close failure is reported only when the write itself
    // has not already failed.
    if (!g_io_stream_close(G_IO_STREAM(io), nullptr, &error) && reason.isEmpty())
        reason = u"CAB書庫を作成できませんでした。\r\n"_s + QString::fromUtf8(error ? error->message : "");
    if (error)
        g_error_free(error);
    g_object_unref(io);
    return reason;
}
