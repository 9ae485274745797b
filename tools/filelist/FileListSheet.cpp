/*
 * Builds an .xlsx workbook with libxlsxwriter inside a fresh temporary folder, then reads the
 * finished file back and puts it in place of the target with one replace. The Workbook wrapper
 * ties the library's workbook to a C++ scope, so an early return still closes it, while the
 * explicit close inside the block is what reports a failed final write. Every library error
 * becomes the "<number> CR LF <description>" text the window shows.
 */
#include "tools/filelist/FileListSheet.h"

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "tools/filelist/FileListItems.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

QString libraryError(lxw_error error)
{
    return QString::number(int(error)) + u"\r\n"_s + QString::fromUtf8(lxw_strerror(error));
}

// The workbook object owns every sheet and format; closing it writes and frees them all.
class Workbook {
public:
    Workbook(const QByteArray& path, const QByteArray& tmpdir)
        : m_tmpdir(tmpdir)
    {
        // Zero-initialised, so every option not set here keeps the library's default.
        lxw_workbook_options options{};
        // The options point into m_tmpdir, which lives as long as this object, keeping the
        // library's scratch files inside the same private folder.
        options.tmpdir = m_tmpdir.data();
        m_book = workbook_new_opt(path.constData(), &options);
    }
    ~Workbook()
    {
        // Covers the early returns of F_Write; close() nulls the pointer, so a workbook is never
        // closed twice.
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    // Returns the result of writing the file, which the destructor would discard.
    lxw_error close()
    {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        return error;
    }

private:
    QByteArray m_tmpdir;
    lxw_workbook* m_book = nullptr;
};

lxw_error fillSheet(lxw_worksheet* sheet, lxw_format* border, const QList<int>& codes,
                    const QList<QStringList>& rows)
{
    for (qsizetype c = 0; c < codes.size(); ++c) {
        const auto col = lxw_col_t(c);
        // Widths come from each column's item code, and row 0 holds the header names in the same
        // bordered format as the data.
        if (const lxw_error error = worksheet_set_column(sheet, col, col, FileListItems::F_SheetWidth(codes[c]), nullptr))
            return error;
        const QByteArray name = FileListItems::F_SheetHeaderName(codes[c]).toUtf8();
        if (const lxw_error error = worksheet_write_string(sheet, 0, col, name.constData(), border))
            return error;
    }
    // Data starts below the header: list row r goes to sheet row r + 1.
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // A row past the format's last one fails its first write and ends the workbook.
        if (r + 1 >= LXW_ROW_MAX)
            return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        const QStringList& row = rows[r];
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QByteArray text = row[c].toUtf8();
            // Every value is written as a string, so sizes and dates stay exactly as the list
            // formats them.
            if (const lxw_error error = worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), text.constData(), border))
                return error;
        }
    }
    return LXW_NO_ERROR;
}

} // namespace

QString FileListSheet::sheetName()
{
    return u"ファイルリスト"_s;
}

QString FileListSheet::F_Write(const QString& path, const QList<int>& codes, const QList<QStringList>& rows)
{
    // The XXXXXX makes the folder name unique; the folder and its contents are removed when
    // scratch goes out of scope at the end of this function, so the built file must be read before
    // then.
    QTemporaryDir scratch(QDir::tempPath() + u"/hakoniwa-filelist-XXXXXX"_s);
    if (!scratch.isValid())
        return AtomicFile::F_SystemError(errno != 0 ? errno : EIO);
    const QString built = scratch.filePath(u"list.xlsx"_s);
    {
        // The workbook lives only in this block, so it is closed before the built file is read
        // below.
        Workbook book(QFile::encodeName(built), QFile::encodeName(scratch.path()));
        if (!book.get())
            return libraryError(LXW_ERROR_CREATING_XLSX_FILE);
        lxw_worksheet* sheet = workbook_add_worksheet(book.get(), sheetName().toUtf8().constData());
        lxw_format* border = workbook_add_format(book.get());
        if (!sheet || !border)
            return libraryError(LXW_ERROR_MEMORY_MALLOC_FAILED);
        // The one format is shared by every written cell, so this border applies to header and
        // data alike.
        format_set_border(border, LXW_BORDER_THIN);
        if (const lxw_error error = fillSheet(sheet, border, codes, rows))
            return libraryError(error);
        if (const lxw_error error = book.close())
            return libraryError(error);
    }
    // Our own fresh file, read whole; the cap only guards against something else at the name.
    const RegularFile::Result read = RegularFile::read(built, qint64(4) * 1024 * 1024 * 1024);
    if (!read.ok())
        return AtomicFile::F_SystemError(read.error != 0 ? read.error : EIO);
    // Only a workbook that closed without error reaches this point, and F_Replace puts it in place
    // of path as a whole.
    return AtomicFile::F_Replace(path, read.bytes);
}
