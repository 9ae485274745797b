#include "tools/text/LineEnds.h"

using namespace Qt::StringLiterals;

LineEnd LineEnds::F_Detect(QStringView text)
{
    qsizetype crlf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (text[i] == u'\n') {
            ++lf;
        }
    }
    if (lf > crlf && lf >= cr)
        return LineEnd::Lf;
    if (cr > crlf && cr > lf)
        return LineEnd::Cr;
    return LineEnd::CrLf;
}

QString LineEnds::F_ToEditor(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            out.append(u'\n');
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

QString LineEnds::F_ToDisk(const QString& text, LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf:
        return text;
    case LineEnd::Cr: {
        QString out = text;
        return out.replace(u'\n', u'\r');
    }
    case LineEnd::CrLf:
        break;
    }
    QString out = text;
    return out.replace(u"\n"_s, u"\r\n"_s);
}

QString LineEnds::F_Name(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf: return u"LF"_s;
    case LineEnd::Cr: return u"CR"_s;
    case LineEnd::CrLf: break;
    }
    return u"CRLF"_s;
}
