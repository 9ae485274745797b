#include "archive/CabWriter.h"

#include "platform/AtomicFile.h"

#include <QDateTime>

#include <gio/gio.h>
#include <libgcab.h>

#include <cerrno>
#include <unistd.h>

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
    if (!isAscii(name))
        attributes |= GCAB_FILE_ATTRIBUTE_NAME_IS_UTF;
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

QString CabWriter::write(int fd, const std::function<bool()>& stopRequested)
{
    d->stopRequested = stopRequested;
    // The writer seeks back to fill in the header, so it writes to memory and the bytes go to
    // the file afterwards.
    GOutputStream* memory = g_memory_output_stream_new_resizable();
    GError* error = nullptr;
    const gboolean written = gcab_cabinet_write(d->cabinet, memory, beforeFile, nullptr, d.get(),
                                                d->cancellable, &error);
    QString reason;
    if (!written) {
        reason = g_cancellable_is_cancelled(d->cancellable)
                     ? u"中止しました。"_s
                     : u"CAB書庫を作成できませんでした。\r\n"_s + QString::fromUtf8(error ? error->message : "");
        if (error)
            g_error_free(error);
    } else if (!g_output_stream_close(memory, nullptr, nullptr)) {
        reason = u"CAB書庫を作成できませんでした。"_s;
    } else {
        auto* bytes = static_cast<const char*>(g_memory_output_stream_get_data(G_MEMORY_OUTPUT_STREAM(memory)));
        const gsize size = g_memory_output_stream_get_data_size(G_MEMORY_OUTPUT_STREAM(memory));
        for (gsize done = 0; done < size;) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                reason = AtomicFile::F_SystemErrorText(n < 0 ? errno : ENOSPC);
                break;
            }
            done += gsize(n);
        }
    }
    g_object_unref(memory);
    return reason;
}
