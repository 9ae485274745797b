#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

// The one file-name matcher of the suite: ";" separates patterns, "*" is any run and "?" one
// character, letters match without regard to case, and "*.*" matches every name, dotted or not.
class WildcardMatcher {
public:
    explicit WildcardMatcher(const QString& patterns = QStringLiteral("*.*"));

    bool matches(const QString& fileName) const;
    bool matchesAll() const { return m_all; }

private:
    QList<QRegularExpression> m_patterns;
    bool m_all = false;
};
