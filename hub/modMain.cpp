#include "hub/modMain.h"

#include "platform/AppPaths.h"
#include "platform/HelpStarter.h"
#include "platform/IClock.h"
#include "platform/IPrompt.h"
#include "platform/IShell.h"
#include "platform/Platform.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace modMain {

bool blnMatchCase = false;

namespace {
Platform g_platform;
QString g_programFolder;
}

void S_Init(const Platform& platform, const QString& programFolder)
{
    g_platform = platform;
    g_programFolder = AppPaths::withSlash(programFolder);
}

QString F_GetDateText(bool withTime)
{
    static const char16_t* const weekdays[] = {u"(月)", u"(火)", u"(水)", u"(木)", u"(金)", u"(土)", u"(日)"};
    const QDateTime now = g_platform.clock ? g_platform.clock->now() : QDateTime::currentDateTime();
    QString text = now.toString(u"yyyy/MM/dd"_s) + QString::fromUtf16(weekdays[now.date().dayOfWeek() - 1]);
    if (withTime)
        text += u"  "_s + now.toString(u"HH:mm:ss"_s);
    return text;
}

void S_OpenHelp(const QString& section)
{
    HelpStarter::S_Open(g_platform.shell, g_platform.prompt, nullptr, g_programFolder, section);
}

int F_GetPathKind(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    if (!info.exists())
        return 0;
    if (info.isDir())
        return 3;
    if (info.fileName().endsWith(u".desktop"_s, Qt::CaseInsensitive))
        return 4;
    if (info.isFile() && info.isExecutable())
        return 1;
    return 2;
}

int F_FindText(const QString& text, const QString& find, int start)
{
    if (start < 0 || start > text.size() - 1)
        return -1;
    // Case folding keeps positions, where lower-casing both texts could change their lengths.
    return int(text.indexOf(find, start, blnMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

}  // namespace modMain
