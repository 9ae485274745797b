/*
 * Compiles a semicolon-separated wildcard list into anchored, case-insensitive regular
 * expressions. A list that is empty, or that holds "*" or "*.*", matches every name without
 * running any expression.
 */
#include "platform/WildcardMatcher.h"

using namespace Qt::StringLiterals;

static QString toRegex(const QString& pattern)
{
    QString rx;
    rx.reserve(pattern.size() * 2 + 4);
    for (const QChar c : pattern) {
        if (c == u'*')
            rx += u".*"_s;
        else if (c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    // Anchored, so the pattern must cover the whole name: "*.txt" does not match "a.txt.bak".
    return QRegularExpression::anchoredPattern(rx);
}

WildcardMatcher::WildcardMatcher(const QString& patterns)
{
    for (const QString& raw : patterns.split(u';', Qt::SkipEmptyParts)) {
        const QString p = raw.trimmed();
        if (p.isEmpty())
            continue;
        // Either match-all form anywhere in the list overrides the rest, so "*.txt;*" matches
        // every name.
        if (p == u"*.*"_s || p == u"*"_s) {
            m_all = true;
            continue;
        }
        // DotMatchesEverything lets "*" and "?" also match a line break in a name.
        m_patterns.append(QRegularExpression(toRegex(p), QRegularExpression::CaseInsensitiveOption
                                                             | QRegularExpression::DotMatchesEverythingOption));
    }
    if (m_patterns.isEmpty())
        m_all = true;
}

bool WildcardMatcher::matches(const QString& fileName) const
{
    if (m_all)
        return true;
    for (const auto& re : m_patterns)
        if (re.match(fileName).hasMatch())
            return true;
    return false;
}
