/*
 * Builds the shared services, filling empty folder arguments from AppPaths and making sure each
 * folder ends in a slash.
 */
#include "common/SharedServices.h"

#include "platform/AppPaths.h"

using namespace Qt::StringLiterals;

namespace {
QString folderOr(const QString& folder, QString (*fallback)())
{
    return AppPaths::withSlash(folder.isEmpty() ? fallback() : folder);
}
}  // namespace

// settingsFile and main read the dataFolder and programFolder members, so those members must stay
// declared before them.
SharedServices::SharedServices(const Platform& p, const QString& programFolder_, const QString& dataFolder_)
    : platform(p), programFolder(folderOr(programFolder_, &AppPaths::programFolder)),
      dataFolder(folderOr(dataFolder_, &AppPaths::dataFolder)), settingsFile(dataFolder + u"Hakoniwa.ini"_s),
      main(p, programFolder), file(p.promptRef(), p.shellRef()), fileExe(p.promptRef(), p.shellRef()),
      folder(p.promptRef()), string(p.prompt)
{
}
