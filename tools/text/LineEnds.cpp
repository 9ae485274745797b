/*
 * Classifies and converts line ends around a single scanner, breakAt, which reports the width of
 * the break at a position. It tries CR LF before CR CR LF before a lone CR. F_Count and F_ToEditor
 * both step over a whole break at once, so the CR or LF inside a longer break is never taken on
 * its own. F_Detect picks the commonest kind from the count, and F_ToDisk, F_Width and F_Name map
 * a kind back to its characters, byte width and label.
 */
#include "tools/text/LineEnds.h"

using namespace Qt::StringLiterals;

bool LineEnds::Census::mixed() const
{
    // Each comparison adds 0 or 1; for example, 3 CR LF and 1 LF make 2, which is more than 1, so
    // the text is mixed.
    return (crlf > 0) + (lf > 0) + (cr > 0) + (crcrlf > 0) > 1;
}

qsizetype LineEnds::breakAt(QStringView text, qsizetype i)
{
    if (text[i] == u'\n')
        return 1;
    if (text[i] != u'\r')
        return 0;
    // "\r\r\n" fails this test at its first CR and goes on to the three-wide test.
    if (i + 1 < text.size() && text[i + 1] == u'\n')
        return 2;
    if (i + 2 < text.size() && text[i + 1] == u'\r' && text[i + 2] == u'\n')
        return 3;
    // A CR followed by anything else, or at the very end, is a lone CR.
    return 1;
}

LineEnds::Census LineEnds::F_Count(QStringView text)
{
    Census census;
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (breakAt(text, i)) {
        case 1:
            // Width 1 means either a lone LF or a lone CR; the character itself tells which.
            ++(text[i] == u'\n' ? census.lf : census.cr);
            break;
        case 2:
            ++census.crlf;
            // Skips the LF so it is not counted again as a lone LF.
            ++i;
            break;
        case 3:
            ++census.crcrlf;
            i += 2;
            break;
        default:
            break;
        }
    }
    return census;
}

LineEnd LineEnds::F_Detect(QStringView text)
{
    const Census c = F_Count(text);
    // In order of preference, so that a tie goes to the earlier one.
    const std::pair<LineEnd, qsizetype> kinds[] = {
        {LineEnd::CrLf, c.crlf}, {LineEnd::Lf, c.lf}, {LineEnd::Cr, c.cr}, {LineEnd::CrCrLf, c.crcrlf}};
    LineEnd best = LineEnd::CrLf;
    qsizetype most = c.crlf;
    for (const auto& [kind, count] : kinds) {
        // The test is strictly greater: 2 CR LF and 2 LF stay CR LF. Starting from crlf also makes
        // a text without breaks come out as CR LF.
        if (count > most) {
            best = kind;
            most = count;
        }
    }
    return best;
}

QString LineEnds::F_ToEditor(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = breakAt(text, i);
        if (width == 0) {
            out.append(text[i]);
        } else {
            out.append(u'\n');
            // For example, in "a\r\r\nb" the break at 1 is 3 wide, so i becomes 3, the loop moves
            // it to 4, and the result is "a\nb".
            i += width - 1;
        }
    }
    return out;
}

QString LineEnds::F_ToDisk(const QString& text, LineEnd lineEnd)
{
    QString out = text;
    switch (lineEnd) {
    case LineEnd::Lf:
        return out;
    case LineEnd::Cr:
        return out.replace(u'\n', u'\r');
    case LineEnd::CrCrLf:
        return out.replace(u"\n"_s, u"\r\r\n"_s);
    case LineEnd::CrLf:
        break;
    }
    // The CrLf case, and any value outside the enum, end up here.
    return out.replace(u"\n"_s, u"\r\n"_s);
}

int LineEnds::F_Width(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf: return 2;
    case LineEnd::CrCrLf: return 3;
    case LineEnd::Lf:
    case LineEnd::Cr: break;
    }
    return 1;
}

QString LineEnds::F_Name(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::Lf: return u"LF"_s;
    case LineEnd::Cr: return u"CR"_s;
    case LineEnd::CrCrLf: return u"CRCRLF"_s;
    case LineEnd::CrLf: break;
    }
    return u"CRLF"_s;
}
