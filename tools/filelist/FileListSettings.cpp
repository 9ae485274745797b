/*
 * Saves and loads the file list window's choices as key and value pairs in one INI section.
 * Writing always emits all fourteen keys in one call, with "-1" in the column slots past the
 * chosen items. Reading first checks the path with RegularFile, then takes the section and keeps
 * only recognised keys and values, so a foreign or hand-edited file falls back to defaults instead
 * of failing.
 */
#include "tools/filelist/FileListSettings.h"

#include "common/modINI.h"
#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "tools/filelist/FileListItems.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"FileList"_s;
const QString kColumn = u"COL_"_s;

QString codeText(int code)
{
    // Pads to two digits, so code 5 is stored as "05", the only form storedCode accepts on
    // reading.
    return QString::number(code).rightJustified(2, u'0');
}

// Two decimal digits naming a catalogue entry; values between the catalogue's end and 28 were
// once accepted but name nothing, so they are skipped like any other stray value.
int storedCode(const QString& value)
{
    // Only exactly two characters count: "05" gives 5, while "5", "005" and the "-1" written for
    // empty slots give -1.
    const int code = value.size() == 2 ? FileListItems::F_Code(value) : -1;
    return code < FileListItems::kCount ? code : -1;
}

// The leading decimal number of the text, as the old reader took it ("2abc" is 2).
int leadingNumber(const QString& text)
{
    qsizetype end = 0;
    // At most nine digits are taken, so toInt cannot overflow an int; "3x" gives 3, and "x3" or ""
    // gives 0.
    while (end < text.size() && end < 9 && text[end].unicode() >= '0' && text[end].unicode() <= '9')
        ++end;
    return end == 0 ? 0 : text.left(end).toInt();
}

} // namespace

QString FileListSettings::F_Write(const QString& path, const FileListSettings& settings)
{
    QList<QPair<QString, QString>> pairs;
    pairs.append({u"UseSub"_s, settings.useSub ? u"TRUE"_s : u"FALSE"_s});
    pairs.append({u"FileType"_s, QString::number(settings.fileType)});
    for (int i = 0; i < FileListItems::kMaxChosen; ++i)
        pairs.append({kColumn + QString::number(i), i < settings.codes.size() ? codeText(settings.codes[i]) : u"-1"_s});
    pairs.append({u"Folder"_s, settings.folder});
    pairs.append({u"Pattern"_s, settings.pattern});
    QString error;
    if (!modINI::F_WriteIniMany(kSection, pairs, path, &error))
        return error.isEmpty() ? u"設定ファイルを書き込めませんでした。"_s : error;
    return {};
}

FileListSettings FileListSettings::F_Read(const QString& path, QString& error)
{
    error.clear();
    FileListSettings settings;
    const RegularFile::Result seen = RegularFile::inspect(path);
    if (!seen.ok()) {
        // A missing file gets the plain system message for ENOENT; any other refusal from inspect
        // is described by RegularFile::reason against the INI reader's size cap.
        error = seen.status == RegularFile::Status::Missing ? AtomicFile::F_SystemError(ENOENT)
                                                            : RegularFile::reason(seen, modINI::kMaxFileBytes);
        return settings;
    }
    const auto pairs = modINI::F_ReadSection(kSection, path, &error);
    if (!error.isEmpty())
        return settings;
    // Values are gathered by slot index first, so the list follows COL_0 to COL_9 whatever order
    // the keys appear in, a repeated key keeps its last value, and empty or invalid slots simply
    // close up.
    QString columns[FileListItems::kMaxChosen];
    for (const auto& [key, value] : pairs) {
        // Keys match in any case; only the exact value "TRUE" turns subfolders on, and a FileType
        // outside 0 to 3, such as "7", reads as 0.
        if (key.compare(u"UseSub"_s, Qt::CaseInsensitive) == 0)
            settings.useSub = value == u"TRUE"_s;
        else if (key.compare(u"FileType"_s, Qt::CaseInsensitive) == 0)
            settings.fileType = leadingNumber(value) < kTypeCount ? leadingNumber(value) : 0;
        else if (key.compare(u"Folder"_s, Qt::CaseInsensitive) == 0)
            settings.folder = value;
        else if (key.compare(u"Pattern"_s, Qt::CaseInsensitive) == 0)
            settings.pattern = value;
        for (int i = 0; i < FileListItems::kMaxChosen; ++i) {
            if (key.compare(kColumn + QString::number(i), Qt::CaseInsensitive) == 0)
                columns[i] = value;
        }
    }
    for (const QString& value : columns) {
        const int code = storedCode(value);
        if (code >= 0)
            settings.codes.append(code);
    }
    return settings;
}
