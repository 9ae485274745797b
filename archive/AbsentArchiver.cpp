/*
 * Fails every command with 1, putting a message that names the library into the output when one is
 * given.
 */
#include "archive/AbsentArchiver.h"

using namespace Qt::StringLiterals;

AbsentArchiver::AbsentArchiver(const QString& kind, const QString& libraryName)
    : m_kind(kind), m_libraryName(libraryName)
{
}

int AbsentArchiver::command(const ArchiveRequest&, QString* output)
{
    if (output)
        *output = m_libraryName + u" がありません。"_s;
    return 1;
}
