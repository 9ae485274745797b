#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>
#include <QString>

// The rename log "rename_" + yyyymmdd + ".log" in the data folder: one file per day, only ever
// appended. Each batch is a header line "[n]", one line per rename "old path TAB new path", and
// an empty line; code page 932, CR LF.
//
// The header is written before the first rename and every line the moment its rename has
// succeeded, straight to the file, so a batch that stops half-way (an error, a crash) still has
// its finished renames on record and can be undone. A section therefore ends at the next header
// or at the end of the file; the empty line is only a separator.
class ReNameLog {
public:
    struct Pair {
        QString oldText;
        QString newText;
        QByteArray oldNative;   // what to rename back to
        QByteArray newNative;
    };

    explicit ReNameLog(QString path);
    ~ReNameLog();
    ReNameLog(const ReNameLog&) = delete;
    ReNameLog& operator=(const ReNameLog&) = delete;

    static QString F_FileName(const QDate& day);
    QString path() const { return m_path; }

    // Each returns empty on success, else "<errno> CR LF <description>".
    QString F_Begin(int batchNo);
    // One line: folder + old name, TAB, folder + new name (all code page 932 bytes).
    QString F_Add(QByteArrayView folder, QByteArrayView oldName, QByteArrayView newName);
    QString F_End();

    // The pairs of the last section headed "[batchNo]" in the file, in log order. False with
    // `error` "ログファイルが見つかりません。" when there is no log, or a message when it holds no
    // such section.
    static bool F_ReadSection(const QString& path, int batchNo, QList<Pair>& pairs, QString& error);

    // The native path to rename back to, from a logged old path. A name that was not valid
    // UTF-8 is logged as its own bytes, which read back as the very text of its new name: such
    // a line means "back to the code page 932 bytes of that name".
    static QByteArray F_OldNative(const QString& oldText, const QString& newText);

private:
    QString write(const QByteArray& bytes);

    QString m_path;
    QFile m_file;
    QByteArray m_line;   // reused: a batch of thousands of lines need not allocate for each
};
