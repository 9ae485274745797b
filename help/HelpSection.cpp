#include "help/HelpSection.h"

#include "platform/Cp932.h"
#include "platform/RegularFile.h"

using namespace Qt::StringLiterals;

QString HelpSection::F_StartMarker(const QStringList& arguments)
{
    return arguments.join(u' ').trimmed().toUpper().left(3);
}

QString HelpSection::F_EndMarker(const QString& marker)
{
    if (marker.size() < 2)
        return {};
    return u"["_s + QChar(char16_t(marker.at(1).unicode() + 1)) + u"]"_s;
}

static QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the line end of the last line starts no further line
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

HelpSection::Result HelpSection::F_Parse(const QByteArray& bytes, const QString& marker)
{
    const QStringList lines = splitLines(Cp932::toUnicode(bytes));
    // A one-character marker has no letter to step from, so nothing can match it.
    const QString end = F_EndMarker(marker);
    if (end.isEmpty())
        return {};
    Result result;
    bool copying = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line == marker) {
            if (++i >= lines.size())
                return Result{QString(), false, QString()};  // the marker is the last line: nothing follows
            line = lines.at(i);
            copying = true;
        }
        if (line == end)
            break;
        if (copying)
            result.text += line + u"\r\n"_s;
    }
    return result;
}

HelpSection::Result HelpSection::F_Load(const QString& path, const QString& marker)
{
    // HelpAll.txt replaced by a pipe or a link to a device must not hang or fill memory.
    const RegularFile::Result file = RegularFile::read(path, kMaxFileBytes);
    if (!file.ok())
        return Result{QString(), false, RegularFile::message(path, file, kMaxFileBytes)};
    return F_Parse(file.bytes, marker);
}
