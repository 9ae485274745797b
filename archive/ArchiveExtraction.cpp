#include "archive/ArchiveExtraction.h"

#include "archive/ArchiverSet.h"

ArchiveExtraction::ArchiveExtraction(const ArchiverSet& set) : m_set(set) {}

QString ArchiveExtraction::F_Destination(const QString& archivePath, int, const QString&)
{
    return archivePath;
}

QString ArchiveExtraction::F_CommandLine(const QString&, const QString&, const QString&, const QString&)
{
    return {};
}

bool ArchiveExtraction::F_Extract(const QString&, int, const QString&, const QString&, QString&,
                                  const std::function<bool()>&)
{
    m_warning.clear();
    return true;
}
