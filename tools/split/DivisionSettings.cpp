/*
 * Reads and writes the splitter's three options as texts in the settings file through modINI; each
 * read or write goes straight to the file.
 */
#include "tools/split/DivisionSettings.h"

#include "common/modINI.h"

using namespace Qt::StringLiterals;

namespace {
const QString kSection = u"Division"_s;
}  // namespace

DivisionSettings::DivisionSettings(QString settingsFile) : m_file(std::move(settingsFile)) {}

QString DivisionSettings::F_Folder() const
{
    return modINI::F_ReadIni(kSection, u"Folder"_s, QString(), m_file);
}

bool DivisionSettings::F_SameFolder() const
{
    // A missing key reads as "SAME", so the source's own folder is the default.
    return modINI::F_ReadIni(kSection, u"PathFlg"_s, u"SAME"_s, m_file).toUpper() == u"SAME"_s;
}

bool DivisionSettings::F_KeepExtension() const
{
    return modINI::F_ReadIni(kSection, u"Leave"_s, u"SAME"_s, m_file).toUpper() == u"YES"_s;
}

QString DivisionSettings::F_SetFolder(const QString& folder) const
{
    return write(u"Folder"_s, folder);
}

QString DivisionSettings::F_SetSameFolder(bool same) const
{
    return write(u"PathFlg"_s, same ? u"SAME"_s : u"APPO"_s);
}

QString DivisionSettings::F_SetKeepExtension(bool keep) const
{
    return write(u"Leave"_s, keep ? u"YES"_s : u"NO"_s);
}

QString DivisionSettings::write(const QString& key, const QString& value) const
{
    QString reason;
    if (modINI::F_WriteIni(kSection, key, value, m_file, &reason))
        return {};
    // The message names the settings file and uses modINI's reason when it gives one, else a
    // general one.
    return u"設定を保存できませんでした。\r\n"_s + m_file + u"\r\n"_s
           + (reason.isEmpty() ? u"書き込みに失敗しました"_s : reason);
}
