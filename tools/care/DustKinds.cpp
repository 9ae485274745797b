/*
 * Maps each junk kind to the label its list shows and to the name pattern the scan matches. Kinds
 * outside the enum give empty strings.
 */
#include "tools/care/DustKinds.h"

using namespace Qt::StringLiterals;

QString DustKinds::F_Text(int kind)
{
    switch (kind) {
    case BrokenLauncher: return u"壊れたランチャー (*.desktop)"_s;
    case BrokenLink: return u"壊れたシンボリックリンク"_s;
    case Backup: return u"*.bak"_s;
    case Temporary: return u"*.tmp"_s;
    case HelpIndex: return u"*.gid"_s;
    default: return {};
    }
}

QString DustKinds::F_Pattern(int kind)
{
    switch (kind) {
    case BrokenLauncher: return u"*.desktop"_s;
    case Backup:
    case Temporary:
    // For these three kinds the label is itself the wildcard pattern, so the label is reused.
    case HelpIndex: return F_Text(kind);
    default: return {};
    }
}

QStringList DustKinds::F_Texts()
{
    QStringList texts;
    // Labels come out in enum order, which matches the finder's list rows.
    for (int kind = 0; kind < Count; ++kind)
        texts << F_Text(kind);
    return texts;
}
