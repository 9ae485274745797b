/*
 * Implements the shared helpers. The constructor keeps references to the platform's prompt, shell
 * and clock, so those objects must outlive this one. The date text, help start and text search
 * work through those references or through blnMatchCase.
 */
#include "common/modMain.h"

#include "platform/AppPaths.h"
#include "platform/HelpStarter.h"
#include "platform/IClock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QFileInfo>

using namespace Qt::StringLiterals;

modMain::modMain(const Platform& platform, const QString& programFolder)
    : m_prompt(platform.promptRef()), m_shell(platform.shellRef()), m_clock(platform.clockRef()),
      m_programFolder(AppPaths::withSlash(programFolder))
{
}

QString modMain::F_GetDateText(bool withTime) const
{
    // Indexed by QDate::dayOfWeek() minus one, which runs from 1 for Monday to 7 for Sunday; a
    // Sunday gives index 6, "(日)".
    static const char16_t* const weekdays[] = {u"(月)", u"(火)", u"(水)", u"(木)", u"(金)", u"(土)", u"(日)"};
    const QDateTime now = m_clock.now();
    QString text = now.toString(u"yyyy/MM/dd"_s) + QString::fromUtf16(weekdays[now.date().dayOfWeek() - 1]);
    if (withTime)
        text += u"  "_s + now.toString(u"HH:mm:ss"_s);
    return text;
}

void modMain::S_OpenHelp(const QString& section, QObject* owner) const
{
    HelpStarter::S_Open(m_shell, m_prompt, owner, m_programFolder, section);
}

int modMain::F_GetPathKind(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    // The folder test comes first, so a folder named "x.desktop" is 3. The launcher test comes
    // before the executable one, so an executable launcher is 4.
    if (info.isDir())
        return 3;
    if (info.fileName().endsWith(u".desktop"_s, Qt::CaseInsensitive))
        return 4;
    if (info.isFile() && info.isExecutable())
        return 1;
    return 2;
}

int modMain::F_FindText(const QString& text, const QString& find, int start) const
{
    // A start at or past the end gives -1 even for an empty find; text "abc" with start 3 returns
    // -1.
    if (start < 0 || start > text.size() - 1)
        return -1;
    // Case folding keeps positions, where lower-casing both texts could change their lengths.
    return int(text.indexOf(find, start, caseSensitivity()));
}
