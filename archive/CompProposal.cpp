/*
 * Builds the dialog's starting values for packing a file or a folder. A file goes beside itself
 * under its name without extension, and a folder goes beside its parent under its last path
 * component. A folder that is "/" or its mount root goes into itself. The two-argument F_Propose
 * looks up the mount root only in folder mode and passes it on, and the three-argument one does
 * the work with the two slash helpers.
 */
#include "archive/CompProposal.h"

#include "common/clsString.h"
#include "platform/MountedVolumes.h"


using namespace Qt::StringLiterals;

namespace {

QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString withoutSlash(const QString& path)
{
    // A lone "/" is kept as it is, so the root never becomes an empty path.
    return path.size() > 1 && path.endsWith(u'/') ? path.chopped(1) : path;
}

}  // namespace

QString CompProposal::F_Parent(const QString& path)
{
    const QString trimmed = path.endsWith(u'/') ? path.chopped(1) : path;
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0)
        return path;
    return trimmed.left(slash + 1);
}

CompProposal CompProposal::F_Propose(const QString& strMotoPath, int intMode)
{
    const QString mountRoot = intMode == 0 ? MountedVolumes::F_RootOf(strMotoPath) : QString();
    return F_Propose(strMotoPath, intMode, mountRoot);
}

CompProposal CompProposal::F_Propose(const QString& strMotoPath, int intMode, const QString& mountRoot)
{
    const clsString strings;
    CompProposal p;
    p.label = strMotoPath + u" を圧縮します"_s;
    if (intMode == 1) {
        p.caption = u"ファイルの圧縮"_s;
        p.source = strMotoPath;
        p.name = strings.F_GetNoExtensionFNM(strMotoPath);
        // Linux names often carry no extension at all; the whole name is then the best guess.
        if (p.name.isEmpty())
            p.name = strings.F_GetFileName(strMotoPath);
        p.destination = withSlash(F_Parent(strMotoPath));
        return p;
    }
    p.caption = u"フォルダの圧縮"_s;
    const QString folder = withoutSlash(strMotoPath);
    p.source = withSlash(folder);
    // Example: "/media/usb/" with mount root "/media/usb" gives folder "/media/usb", which
    // matches, so the archive is named "usb" and goes into "/media/usb/".
    const bool atRoot = folder == u"/"_s || (!mountRoot.isEmpty() && withoutSlash(mountRoot) == folder);
    if (atRoot) {
        const QString last = folder.mid(folder.lastIndexOf(u'/') + 1);
        // For "/" nothing follows the last slash, so a fixed name is used instead.
        p.name = last.isEmpty() ? u"root"_s : last;
        p.destination = p.source;
        return p;
    }
    p.name = folder.mid(folder.lastIndexOf(u'/') + 1);
    p.destination = withSlash(F_Parent(folder));
    return p;
}
