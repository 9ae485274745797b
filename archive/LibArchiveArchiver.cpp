/*
 * Adapts ArchiveReader and SafeExtractor to the clsArchiver interface for one archive kind.
 * checkArchive opens its own reader, while the listing calls share the reader kept in m_open
 * between openArchive and closeArchive. command only extracts. m_first lets findFirst succeed once
 * per opened archive, and findNext clears it too, so findFirst after findNext returns false.
 */
#include "archive/LibArchiveArchiver.h"

#include "archive/ArchiveReader.h"
#include "archive/SafeExtractor.h"

#include <archive.h>

using namespace Qt::StringLiterals;

LibArchiveArchiver::LibArchiveArchiver(const QString& kind, const QString& libraryName)
    : m_kind(kind), m_libraryName(libraryName)
{
}

LibArchiveArchiver::~LibArchiveArchiver() = default;

int LibArchiveArchiver::F_LibraryVersion()
{
    const int number = archive_version_number();   // 3006002 for 3.6.2
    // 3006002 / 1000000 = 3 gives 300, and 3006002 / 1000 % 1000 = 6 is added; the patch number is
    // dropped.
    return number / 1000000 * 100 + number / 1000 % 1000;
}

int LibArchiveArchiver::version() const
{
    return F_LibraryVersion();
}

int LibArchiveArchiver::checkArchive(const QString& path, int mode)
{
    ArchiveReader reader(m_kind);
    if (!reader.open(path))
        return 0;
    ArchiveReader::Step step = reader.next();
    if (step == ArchiveReader::Step::End)
        return reader.recognised() ? 1 : 0;
    if (step == ArchiveReader::Step::Failed)
        return 0;
    if (mode != 0) {
        while ((step = reader.next()) == ArchiveReader::Step::Entry) {
        }
        if (step == ArchiveReader::Step::Failed)
            return 0;
    }
    return 1;
}

bool LibArchiveArchiver::openArchive(const QString& path)
{
    m_error.clear();
    m_open = std::make_unique<ArchiveReader>(m_kind);
    if (!m_open->open(path)) {
        m_error = m_open->error();
        m_open.reset();
        return false;
    }
    m_first = true;
    return true;
}

bool LibArchiveArchiver::findFirst(EntryInfo& entry)
{
    if (!m_open || !m_first)
        return false;
    m_first = false;
    return findNext(entry);
}

bool LibArchiveArchiver::findNext(EntryInfo& entry)
{
    if (!m_open)
        return false;
    m_first = false;
    switch (m_open->next()) {
    case ArchiveReader::Step::Entry:
        entry = m_open->info();
        return true;
    case ArchiveReader::Step::Failed:
        m_error = m_open->error();
        return false;
    case ArchiveReader::Step::End:
        break;
    }
    return false;
}

void LibArchiveArchiver::closeArchive()
{
    m_open.reset();
}

int LibArchiveArchiver::command(const ArchiveRequest& request, QString* output)
{
    // Every action other than extraction returns 1, with the reason written to output when one is
    // given.
    if (request.action != ArchiveRequest::Action::Extract) {
        if (output)
            *output = u"この形式の書庫は作成できません。"_s;
        return 1;
    }
    SafeExtractor extractor(m_kind, request);
    return extractor.run();
}
