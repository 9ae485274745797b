#include "archive/ArchiverSet.h"

ArchiverSet::ArchiverSet(std::vector<std::unique_ptr<clsArchiver>> backends) : m_backends(std::move(backends)) {}

ArchiverSet::~ArchiverSet() = default;

std::unique_ptr<ArchiverSet> ArchiverSet::createSystem()
{
    return std::make_unique<ArchiverSet>(std::vector<std::unique_ptr<clsArchiver>>{});
}

clsArchiver* ArchiverSet::find(const QString& kind) const
{
    for (const auto& backend : m_backends) {
        if (backend->kind() == kind && backend->isPresent())
            return backend.get();
    }
    return nullptr;
}

bool ArchiverSet::isPresent(const QString& libraryName) const
{
    for (const auto& backend : m_backends) {
        if (backend->libraryName().compare(libraryName, Qt::CaseInsensitive) == 0)
            return backend->isPresent();
    }
    return false;
}

QString ArchiverSet::F_GetFileKind(const QString& path) const
{
    Q_UNUSED(path);
    return {};
}
