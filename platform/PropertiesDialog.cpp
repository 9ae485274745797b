/*
 * Builds a read-only form of selectable labels, one row per property, each given an object name so
 * it can be looked up. The static helpers work out the texts: kindText picks a category from a
 * QFileInfo, japaneseDescription asks the MIME database for Japanese, and sizeText and modeText
 * format numbers. The rows are filled once, during construction, and are not refreshed.
 */
#include "platform/PropertiesDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QMimeType>
#include <QVBoxLayout>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

PropertiesDialog::PropertiesDialog(const QString& path, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"PropertiesDialog"_s);
    const QFileInfo info(path);
    // The file name is empty for "/" or a path ending in a separator, so the whole path is shown
    // then.
    setWindowTitle(u"%1のプロパティ"_s.arg(info.fileName().isEmpty() ? path : info.fileName()));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    addRow(form, u"名前:"_s, info.fileName().isEmpty() ? path : info.fileName(), u"lblName"_s);
    addRow(form, u"種類:"_s, kindText(info), u"lblKind"_s);
    addRow(form, u"場所:"_s, QDir::toNativeSeparators(info.absolutePath()), u"lblLocation"_s);
    // A folder shows its number of entries, hidden and system entries included but not "." and
    // ".."; anything else shows its size.
    if (info.isDir())
        addRow(form, u"内容:"_s,
               u"%1 個の項目"_s.arg(QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot).size()),
               u"lblSize"_s);
    else
        addRow(form, u"サイズ:"_s, sizeText(info.size()), u"lblSize"_s);
    const auto stamp = [&](const QDateTime& t) {
        // A time that cannot be told, such as a birth time the file system does not record, shows
        // "-".
        return t.isValid() ? t.toString(u"yyyy/MM/dd HH:mm:ss"_s) : u"-"_s;
    };
    addRow(form, u"作成日時:"_s, stamp(info.birthTime()), u"lblCreated"_s);
    addRow(form, u"更新日時:"_s, stamp(info.lastModified()), u"lblModified"_s);
    addRow(form, u"アクセス日時:"_s, stamp(info.lastRead()), u"lblAccessed"_s);
    addRow(form, u"所有者:"_s, info.owner() + u" / "_s + info.group(), u"lblOwner"_s);
    addRow(form, u"アクセス権:"_s, modeText(info), u"lblMode"_s);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(u"cmdOK"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void PropertiesDialog::addRow(QFormLayout* form, const QString& label, const QString& value,
                              const QString& name)
{
    auto* field = new QLabel(value, this);
    field->setObjectName(name);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, field);
}

QString PropertiesDialog::kindText(const QFileInfo& info)
{
    // exists() follows links, so a missing path that is itself a link is reported as a broken
    // link, and anything else as not found.
    if (!info.exists() && !info.isSymLink())
        return u"見つかりません"_s;
    if (info.isSymLink() && !info.exists())
        return u"リンク切れ"_s;
    if (info.isDir())
        return u"フォルダ"_s;
    // Launchers are tested before the executable bit, so an executable .desktop file is still
    // called a shortcut.
    if (info.fileName().endsWith(u".desktop"_s))
        return u"ショートカット"_s;
    if (info.isFile() && info.isExecutable())
        return u"プログラム"_s;
    return japaneseDescription(QMimeDatabase().mimeTypeForFile(info));
}

QString PropertiesDialog::japaneseDescription(const QMimeType& type)
{
    // The description follows the default locale, which is the user's (often C or English on
    // these machines); the window speaks Japanese whatever it is. A type the database describes
    // in English only is named by its MIME name instead.
    const QLocale saved;
    // The default locale is process-wide; it is switched for the two lookups and restored before
    // returning.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString english = type.comment();
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    const QString japanese = type.comment();
    QLocale::setDefault(saved);
    // A type with no Japanese text gets the same comment under both locales, so it is shown by its
    // MIME name instead.
    return japanese.isEmpty() || japanese == english ? type.name() : japanese.trimmed();
}

QString PropertiesDialog::sizeText(qint64 bytes)
{
    const QLocale ja(QLocale::Japanese, QLocale::Japan);
    // Below 1024 only the byte count, e.g. "512 バイト"; from 1024 up, the size rounded to one
    // decimal followed by the exact count with separators, so 1536 shows 1.5 in kilobytes and
    // 1,536 バイト.
    if (bytes < 1024)
        return u"%1 バイト"_s.arg(bytes);
    return u"%1 (%2 バイト)"_s.arg(ja.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat),
                                   ja.toString(bytes));
}

QString PropertiesDialog::modeText(const QFileInfo& info)
{
    struct stat st {};
    // lstat describes a link itself rather than its target.
    if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0)
        return u"-"_s;
    QString text;
    const mode_t bits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    const char marks[] = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        text += (st.st_mode & bits[i]) ? QChar::fromLatin1(marks[i]) : u'-';
    const bool readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    // Example: mode 0644 gives "rw-r--r-- (644)"; 0444 also gets 読み取り専用. Set-id and sticky bits
    // show only in the octal part.
    return u"%1 (%2)"_s.arg(text, QString::number(st.st_mode & 07777, 8))
           + (readOnly ? u"  読み取り専用"_s : QString());
}
