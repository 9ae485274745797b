/*
 * Turns raw entry names into text and checks where entries and symbolic links would land. F_Decode
 * chooses UTF-8 or code page 932, F_Clean reduces a name to a relative path, and F_LinkStaysInside
 * counts how far a link target climbs.
 */
#include "archive/EntryName.h"

#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace EntryName {

QString F_Decode(QByteArrayView raw)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    return Cp932::toUnicode(raw);
}

Cleaned F_Clean(const QString& name)
{
    Cleaned cleaned;
    QString text = name;
    text.replace(u'\\', u'/');
    if (text.startsWith(u'/')) {
        cleaned.refusal = u"絶対パスの名前は解凍しません。"_s;
        return cleaned;
    }
    QStringList parts;
    for (const QString& part : text.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"."_s)
            continue;
        if (part == u".."_s) {
            cleaned.refusal = u"「..」を含む名前は解凍しません。"_s;
            return cleaned;
        }
        parts.append(part);
    }
    cleaned.path = parts.join(u'/');
    return cleaned;
}

bool F_LinkStaysInside(const QString& linkPath, QByteArrayView target)
{
    if (target.isEmpty() || target.startsWith('/'))
        return false;
    // Parts of the link's own folder that a ".." may still climb.
    qsizetype depth = linkPath.split(u'/', Qt::SkipEmptyParts).size() - 1;
    // Example: link "a/b/l" starts at depth 2. Target "../../x" climbs to 0 and then goes down to
    // 1, so it stays inside. Target "../../../x" meets a ".." at depth 0 and is refused.
    for (const QByteArrayView part : QByteArray(target.data(), target.size()).split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (depth == 0)
                return false;
            --depth;
            continue;
        }
        ++depth;
    }
    return true;
}

} // namespace EntryName
