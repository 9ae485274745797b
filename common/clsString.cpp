#include "common/clsString.h"

#include "platform/Cp932.h"
#include "platform/IPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar kSeparator = u'/';

// Length in UTF-16 units of the character starting at `i`, so that a surrogate pair is never
// cut in half.
qsizetype charLength(QStringView text, qsizetype i)
{
    return (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                              : 1;
}

char32_t codePointAt(QStringView text, qsizetype i)
{
    return charLength(text, i) == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                    : char32_t(text[i].unicode());
}

// A decimal number split into its digits and the place of the decimal point within them.
struct DecimalDigits {
    bool negative = false;
    QString digits;          // without leading zeros; empty for zero
    qsizetype pointPos = 0;  // digits before the decimal point (may be negative or past the end)
};

// ASCII digits only: the fallback reader takes no other, and both readings must agree.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype skipDigits(QStringView text, qsizetype i, bool allowCommas)
{
    while (i < text.size() && (isAsciiDigit(text[i]) || (allowCommas && text[i] == u',')))
        ++i;
    return i;
}

// Parses the whole of `text` (surrounding blanks allowed) as [sign] digits with grouping commas
// [. digits] [e [sign] digits]; nullopt when anything else is present.
std::optional<DecimalDigits> parseWholeDecimal(QStringView text)
{
    text = text.trimmed();
    DecimalDigits result;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        result.negative = text[i++] == u'-';
    if (i < text.size() && text[i] == u',')
        return std::nullopt;
    const qsizetype intStart = i;
    i = skipDigits(text, i, true);
    QString digits = text.mid(intStart, i - intStart).toString().remove(u',');
    qsizetype pointPos = digits.size();
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fracStart = ++i;
        i = skipDigits(text, i, false);
        digits += text.mid(fracStart, i - fracStart);
    }
    if (digits.isEmpty())
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        const qsizetype expStart = ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype expDigits = i;
        i = skipDigits(text, i, false);
        if (i == expDigits)
            return std::nullopt;
        bool ok = false;
        const int exponent = text.mid(expStart, i - expStart).toInt(&ok);
        if (!ok)
            return std::nullopt;
        pointPos += exponent;
    }
    if (i != text.size())
        return std::nullopt;
    while (!digits.isEmpty() && digits.front() == u'0') {
        digits.remove(0, 1);
        --pointPos;
    }
    result.digits = digits;
    result.pointPos = pointPos;
    return result;
}

// The value in ten-thousandths, rounded half to even as a fixed-point conversion does; nullopt
// when it lies outside the signed 64-bit range.
std::optional<qint64> toTenThousandths(const DecimalDigits& number)
{
    if (number.digits.isEmpty())
        return 0;
    if (number.pointPos > 15)  // at least 10^15 > 922,337,203,685,477
        return std::nullopt;
    // Every digit below the fifth decimal rounds to zero; clamping keeps the strings small.
    const qsizetype pointPos = std::max<qsizetype>(number.pointPos, -5);
    QString padded = number.digits;
    if (pointPos < 0)
        padded.prepend(QString(-pointPos, u'0'));
    const qsizetype intLen = std::max<qsizetype>(pointPos, 0);
    if (padded.size() < intLen + 4)
        padded.append(QString(intLen + 4 - padded.size(), u'0'));
    const QStringView kept = QStringView(padded).left(intLen + 4);
    const QStringView rest = QStringView(padded).mid(intLen + 4);

    quint64 scaled = 0;
    for (QChar c : kept)
        scaled = scaled * 10 + quint64(c.digitValue());
    if (!rest.isEmpty()) {
        const int first = rest[0].digitValue();
        bool anyAfter = false;
        for (QChar c : rest.mid(1))
            anyAfter = anyAfter || c != u'0';
        if (first > 5 || (first == 5 && (anyAfter || scaled % 2 == 1)))
            ++scaled;
    }
    const quint64 limit = number.negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                          : quint64(std::numeric_limits<qint64>::max());
    if (scaled > limit)
        return std::nullopt;
    return number.negative ? qint64(0 - scaled) : qint64(scaled);
}

// The number the text starts with: [blanks] [sign] digits [. digits] [e [sign] digits]; reading
// stops at the first character that cannot continue it.
double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype mantissa = i;
    i = skipDigits(text, i, false);
    qsizetype digitCount = i - mantissa;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fracStart = ++i;
        i = skipDigits(text, i, false);
        digitCount += i - fracStart;
    }
    if (digitCount == 0)
        return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype expDigits = skipDigits(text, j, false);
        if (expDigits > j)
            i = expDigits;
    }
    return text.mid(start, i - start).toDouble();
}

}  // namespace

clsString::clsString(IPrompt* prompt)
    : m_prompt(prompt)
{
}

QString clsString::F_GetFileName(const QString& path) const
{
    const qsizetype slash = path.lastIndexOf(kSeparator);
    return slash < 0 ? QString() : path.mid(slash + 1);
}

QString clsString::F_GetExtension(const QString& path) const
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString clsString::F_GetNoExtension(const QString& path) const
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.left(dot);
}

QString clsString::F_GetNoExtensionFNM(const QString& path) const
{
    return F_GetNoExtension(F_GetFileName(path));
}

QString clsString::F_GetFolder(const QString& path) const
{
    if (!path.contains(u'.'))
        return path;
    const qsizetype slash = path.lastIndexOf(kSeparator);
    return slash < 0 ? QString() : path.left(slash);
}

QString clsString::F_GetFolderName(const QString& path) const
{
    if (!path.contains(kSeparator))
        return {};
    return F_GetFileName(F_GetFolder(path));
}

QString clsString::F_GetPathAddYen(const QString& folder, const QString& fileName) const
{
    return folder.endsWith(kSeparator) ? folder + fileName : folder + kSeparator + fileName;
}

QString clsString::F_AddQuotes(const QString& path) const
{
    return path.contains(u' ') ? u'"' + path + u'"' : path;
}

QString clsString::F_GetDeleteNullChara(const QString& text) const
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QString clsString::F_GetLRData(const QString& text, const QString& separator, bool right) const
{
    QString left;
    QString rest;
    S_GetLRData2(text, separator, left, rest);
    return right ? rest : left;
}

void clsString::S_GetLRData2(const QString& text, const QString& separator, QString& left,
                             QString& right) const
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        left = text;
        right.clear();
        return;
    }
    left = text.left(at);
    right = text.mid(at + 1);
}

QString clsString::F_GetSplitData(const QString& text, const QString& separator, int index) const
{
    // An empty separator leaves the text whole instead of cutting between every character.
    const QStringList fields = separator.isEmpty() ? QStringList{text} : text.split(separator);
    if (index < 0 || index >= fields.size())
        return {};
    QStringView field = fields.at(index);
    while (field.startsWith(u' '))
        field = field.mid(1);
    while (field.endsWith(u' '))
        field.chop(1);
    return field.toString();
}

QString clsString::F_AddSpace(const QString& text, int width, bool left) const
{
    const qsizetype missing = width - Cp932::byteWidth(text);
    if (missing <= 0)
        return text;
    const QString spaces(missing, u' ');
    return left ? spaces + text : text + spaces;
}

QString clsString::F_LeftByte(const QString& text, int byteCount) const
{
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        bytes += Cp932::charByteWidth(codePointAt(text, i));
        if (bytes > byteCount)
            break;
        i += charLength(text, i);
    }
    return text.left(i);
}

double clsString::F_StrToNumber(const QString& text) const
{
    if (const auto number = parseWholeDecimal(text)) {
        if (const auto scaled = toTenThousandths(*number))
            return double(*scaled) / 10000.0;
    }
    return leadingNumber(QString(text).remove(u','));
}

QString clsString::F_GetShortPath(const QString& path, bool showError) const
{
    return existingAbsolutePath(path, showError);
}

QString clsString::F_GetLongPath(const QString& path, bool showError) const
{
    // Looking each component up on disk ignoring case, as a case-blind file system would, could
    // quietly swap in another file on a case-sensitive one, so a missing path stays missing.
    return existingAbsolutePath(path, showError);
}

QString clsString::existingAbsolutePath(const QString& path, bool showError) const
{
    if (path.isEmpty())
        return {};
    std::error_code error;
    const auto status =
        std::filesystem::status(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (error) {
        if (showError && m_prompt) {
            m_prompt->message(nullptr,
                              QString::number(error.value()) + u"\r\n\r\n"_s
                                  + QString::fromLocal8Bit(error.message()),
                              MsgIcon::Exclamation);
        }
        return {};
    }
    QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (path.endsWith(kSeparator) && !absolute.endsWith(kSeparator))
        absolute += kSeparator;
    return absolute;
}
