#include "common/clsFileExe.h"

#include "common/clsFile.h"
#include "platform/AppPaths.h"
#include "platform/DesktopEntry.h"
#include "platform/IPrompt.h"
#include "platform/IShell.h"
#include "platform/RegularFile.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Shell codes this module produces from Linux failures (see F_GetShellErrorText).
constexpr int kFileNotFound = 2;
constexpr int kBadProgram = 11;
constexpr int kNoAssociation = 31;

// More names than this in one failure message would only push the box off the screen.
constexpr qsizetype kMaxNamesShown = 10;

QString errorText(const DesktopEntry::Error& error)
{
    return QString::number(error.number) + u"\r\n"_s + error.text;
}

QString displayName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString failureList(const QStringList& failures)
{
    QStringList shown = failures.mid(0, kMaxNamesShown);
    if (failures.size() > kMaxNamesShown)
        shown.append(u"ほか %1 件"_s.arg(failures.size() - kMaxNamesShown));
    return shown.join(u'\n');
}

// Permanent delete and the Trash act on these paths only: a relative path would depend on
// a working folder no program sets, and the bare root is never a thing to delete.
bool deletablePath(const QString& path)
{
    return QDir::isAbsolutePath(path) && QDir::cleanPath(path) != u"/"_s;
}

QString deleteQuestion(const QStringList& paths, bool permanent)
{
    const QString what = paths.size() == 1 ? u"「%1」"_s.arg(displayName(paths.first()))
                                           : u"これらの %1 個の項目"_s.arg(paths.size());
    if (permanent)
        return what + u"を完全に削除しますか？\n削除すると元に戻すことはできません。"_s;
    return what + u"をごみ箱に移動しますか？"_s;
}

bool removeForGood(const QString& path, QString* error)
{
    const QFileInfo info(path);
    bool ok = false;
    if (!info.exists() && !info.isSymLink())
        *error = u"見つかりません"_s;
    else if (info.isDir() && !info.isSymLink())
        ok = QDir(path).removeRecursively();
    else
        ok = QFile::remove(path);
    if (!ok && error->isEmpty())
        *error = u"削除できません"_s;
    return ok;
}

// The mode bits alone: Qt adds the current user's access rights, and root's would turn every
// read-only source into a writable copy.
QFile::Permissions modeOf(const QFileInfo& info)
{
    return info.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

bool isAllowedAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http"_s || scheme == u"https"_s)
        return !url.host().isEmpty();
    return scheme == u"mailto"_s && !url.path().isEmpty();
}

// One copy operation: it asks before overwriting, remembers failures and a Cancel.
class CopyRun {
public:
    CopyRun(IPrompt& prompt, QObject* owner) : m_prompt(prompt), m_owner(owner) {}

    // Copies a chosen file or folder into `folder` under its own name.
    void copyInto(const QString& source, const QString& folder);
    bool cancelled() const { return m_cancelled; }
    const QStringList& failures() const { return m_failures; }
    int firstError() const { return m_firstError; }

private:
    void copyItem(const QString& source, const QString& target, bool followLink);
    void copyFolder(const QString& source, const QString& target);
    void copyFile(const QString& source, const QString& target);
    void copyLink(const QString& source, const QString& target);
    bool mayReplace(const QString& target);
    void failed(const QString& path, int number, const QString& reason);

    IPrompt& m_prompt;
    QObject* m_owner;
    bool m_cancelled = false;
    QStringList m_failures;
    int m_firstError = 0;
};

void CopyRun::failed(const QString& path, int number, const QString& reason)
{
    m_failures.append(path + u": "_s + reason);
    if (m_firstError == 0)
        m_firstError = number;
}

void CopyRun::copyInto(const QString& source, const QString& folder)
{
    const QString name = QFileInfo(QDir::cleanPath(source)).fileName();
    if (name.isEmpty() || name == u".."_s)
        failed(source, EINVAL, u"コピーできないパスです"_s);
    else
        copyItem(source, folder + u'/' + name, true);
}

// Links inside a copied folder are copied as links: following them could copy a folder into
// itself without end or drag in half the disk.
void CopyRun::copyItem(const QString& source, const QString& target, bool followLink)
{
    const QFileInfo info(source);
    if (!info.exists() && !info.isSymLink())
        failed(source, ENOENT, u"見つかりません"_s);
    else if (info.isSymLink() && (!followLink || !info.exists()))
        copyLink(source, target);
    else if (info.isDir())
        copyFolder(source, target);
    else
        copyFile(source, target);
}

void CopyRun::copyFolder(const QString& source, const QString& target)
{
    const QString from = AppPaths::withSlash(QFileInfo(source).canonicalFilePath());
    const QString into = AppPaths::withSlash(QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath());
    if (into.startsWith(from) || AppPaths::withSlash(QFileInfo(target).canonicalFilePath()) == from) {
        failed(source, EINVAL, u"コピー先がコピー元のフォルダの中にあります"_s);
        return;
    }
    const QFileInfo existing(target);
    if (existing.isSymLink() || (existing.exists() && !existing.isDir())) {
        failed(source, EEXIST, u"コピー先に同じ名前のファイルがあります"_s);
        return;
    }
    if (!existing.exists() && !QDir().mkdir(target)) {
        failed(source, EIO, u"フォルダを作成できません: "_s + target);
        return;
    }
    constexpr auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    const QFileInfoList entries = QDir(source).entryInfoList(everything, QDir::Name);
    for (const QFileInfo& entry : entries) {
        copyItem(entry.filePath(), target + u'/' + entry.fileName(), false);
        if (m_cancelled)
            return;
    }
    // Last, so a read-only folder does not refuse its own contents.
    QFile::setPermissions(target, modeOf(QFileInfo(source)));
}

bool CopyRun::mayReplace(const QString& target)
{
    const QFileInfo existing(target);
    if (!existing.exists() && !existing.isSymLink())
        return true;
    if (existing.isDir() && !existing.isSymLink()) {
        failed(target, EISDIR, u"同じ名前のフォルダがあるため上書きできません"_s);
        return false;
    }
    const MsgAnswer answer = m_prompt.message(
        m_owner, u"「%1」は既に存在します。上書きしますか？"_s.arg(displayName(target)),
        MsgIcon::Question, MsgButtons::YesNoCancel);
    m_cancelled = answer == MsgAnswer::Cancel;
    return answer == MsgAnswer::Yes;
}

// Through a temporary file and a rename, so a failed copy never leaves half a file in place
// of the one it was to replace. Mode and modification time follow the source, as a copy does.
// Only a regular file is copied: a pipe would block the open, a device never end. What is
// copied is the size the source had when it was opened, so a file still growing cannot run on.
void CopyRun::copyFile(const QString& source, const QString& target)
{
    const QFileInfo from(source);
    if (from.canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        failed(source, EINVAL, u"コピー元とコピー先が同じファイルです"_s);
        return;
    }
    int fd = -1;
    const RegularFile::Result opened = RegularFile::open(source, &fd);
    if (!opened.ok()) {
        const int number = opened.status == RegularFile::Status::Failed    ? opened.error
                           : opened.status == RegularFile::Status::Missing ? ENOENT
                                                                          : EINVAL;
        failed(source, number, RegularFile::reason(opened).replace(u"\r\n"_s, u" "_s));
        return;
    }
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        failed(source, EIO, in.errorString());
        return;
    }
    if (!mayReplace(target))
        return;
    QSaveFile out(target);
    // Unbuffered, with every write checked: a buffered save file whose flush failed midway (a
    // full disk) would still commit the cut copy.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        failed(target, EIO, out.errorString());
        return;
    }
    out.setPermissions(modeOf(from));
    QByteArray chunk;
    for (qint64 left = opened.size; left > 0; left -= chunk.size()) {
        chunk = in.read(qMin<qint64>(left, 1 << 20));
        if (chunk.isEmpty())
            break;
        errno = 0;
        if (out.write(chunk) != chunk.size()) {
            const int number = errno == 0 ? ENOSPC : errno;
            out.cancelWriting();
            failed(target, number, out.errorString());
            return;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        failed(source, EIO, in.errorString());
        return;
    }
    out.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    if (!out.commit())
        failed(target, EIO, out.errorString());
}

void CopyRun::copyLink(const QString& source, const QString& target)
{
    QByteArray link(4096, '\0');
    const ssize_t length = ::readlink(QFile::encodeName(source).constData(), link.data(), size_t(link.size()));
    if (length < 0 || length >= link.size()) {
        failed(source, EIO, u"リンクを読めません"_s);
        return;
    }
    link.truncate(length);
    if (!mayReplace(target))
        return;
    const QByteArray finalName = QFile::encodeName(target);
    const QByteArray temporary = finalName + ".hkcopy~";
    ::unlink(temporary.constData());
    if (::symlink(link.constData(), temporary.constData()) != 0
        || ::rename(temporary.constData(), finalName.constData()) != 0) {
        ::unlink(temporary.constData());
        failed(target, EIO, u"リンクを作成できません"_s);
    }
}

}  // namespace

clsFileExe::clsFileExe(IPrompt& prompt, IShell& shell) : m_prompt(prompt), m_shell(shell) {}

QString clsFileExe::F_GetShellErrorText(int intCode)
{
    switch (intCode) {
    case 0: return u"メモリまたはリソースが足りません！"_s;
    case 2: return u"ファイルが見つかりません！"_s;
    case 3: return u"パスが見つかりません！"_s;
    case 5: return u"アクセスは拒否されました！"_s;
    case 8: return u"処理を完了するのに十分なメモリがありません！"_s;
    case 11: return u"不正な形式の実行ファイルです！"_s;
    case 26: return u"共有違反が発生！"_s;
    case 27: return u"関連付けが不完全です！"_s;
    case 28: return u"DDE通信でタイムアウトが発生！"_s;
    case 29: return u"DDE通信が失敗！"_s;
    case 30: return u"他のDDEプロセスが通信中でDDE通信が完了出来ません！"_s;
    case 31: return u"関連付けが指定されていません！"_s;
    case 32: return u"指定したDLLファイルが見つかりません！"_s;
    default: return intCode > 32 ? QString() : u"原因不明のエラー！"_s;
    }
}

// A program that exists but does not start is most often not a program this system can run
// (wrong architecture, missing interpreter), which is what code 11 says.
QString clsFileExe::F_ExecuteFileRelation(const QString& strPath) const
{
    if (const int code = clsFile::missingPathCode(strPath))
        return F_GetShellErrorText(code);
    const QFileInfo info(strPath);
    if (info.isFile() && info.fileName().endsWith(u".desktop"_s))
        return openLauncher(info.absoluteFilePath());
    if (DesktopEntry::isProgram(strPath)) {
        QString error;
        return m_shell.startProgram(info.absoluteFilePath(), {}, &error) ? QString()
                                                                          : F_GetShellErrorText(kBadProgram);
    }
    return m_shell.openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? QString()
                                                                         : F_GetShellErrorText(kNoAssociation);
}

// Opening a shortcut started what it pointed at; a launcher does the same here, with the
// arguments its Exec gives, instead of being opened as a text by the desktop.
QString clsFileExe::openLauncher(const QString& path) const
{
    DesktopEntry::Error error;
    const std::optional<DesktopEntry> entry = DesktopEntry::load(path, &error);
    if (entry && entry->type() == u"Application"_s) {
        QString program;
        QStringList arguments;
        QString startError;
        if (entry->command(&program, &arguments, &error))
            return m_shell.startProgram(program, arguments, &startError) ? QString()
                                                                         : F_GetShellErrorText(kBadProgram);
    } else if (entry) {
        const QString target = entry->target(&error);
        if (!target.isEmpty()) {
            if (const int code = clsFile::missingPathCode(target))
                return F_GetShellErrorText(code);
            return m_shell.openUrl(QUrl::fromLocalFile(target)) ? QString()
                                                                : F_GetShellErrorText(kNoAssociation);
        }
    }
    return F_GetShellErrorText(error.number == ENOENT ? kFileNotFound : kNoAssociation);
}

// Only web and mail addresses: anything else handed to the desktop's opener could run a
// program or open a local file, which a caller asking for a browser never means.
QString clsFileExe::F_OpenBrowser(QObject*, const QString& strAddress) const
{
    const QUrl url(strAddress.trimmed());
    if (!url.isValid() || !isAllowedAddress(url))
        return u"このアドレスは開けません！（http、https、mailto のアドレスだけが開けます）"_s;
    return m_shell.openUrl(url) ? QString() : F_GetShellErrorText(kNoAssociation);
}

QString clsFileExe::F_FileDelete(QObject* owner, const QStringList& paths, bool blnPermanent) const
{
    QStringList items;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        if (!deletablePath(path)) {
            m_prompt.message(owner, u"削除できないパスです: "_s + path, MsgIcon::Exclamation);
            return QString::number(EINVAL);
        }
        items.append(path);
    }
    if (items.isEmpty())
        return u"0"_s;
    const MsgIcon icon = blnPermanent ? MsgIcon::Exclamation : MsgIcon::Question;
    if (m_prompt.message(owner, deleteQuestion(items, blnPermanent), icon, MsgButtons::YesNo) != MsgAnswer::Yes)
        return QString::number(ECANCELED);

    QStringList failures;
    for (const QString& path : items) {
        QString error;
        const bool ok = blnPermanent ? removeForGood(path, &error) : Trash::moveToTrash(path, &error);
        if (!ok)
            failures.append(blnPermanent ? path + u": "_s + error : error);
    }
    if (failures.isEmpty())
        return u"0"_s;
    m_prompt.message(owner, u"削除できなかった項目があります。\n"_s + failureList(failures), MsgIcon::Exclamation);
    return QString::number(EIO);
}

int clsFileExe::F_FileCopy(QObject* owner, const QStringList& sources, const QString& strDestination) const
{
    const QFileInfo destination(strDestination);
    if (strDestination.isEmpty() || !destination.isAbsolute()) {
        m_prompt.message(owner, u"コピー先が正しくありません: "_s + strDestination, MsgIcon::Exclamation);
        return EINVAL;
    }
    // A missing destination folder is made, as the shell made it for a copy into a folder.
    if (!destination.isDir() && !QDir().mkpath(strDestination)) {
        m_prompt.message(owner, u"コピー先のフォルダを作成できません: "_s + strDestination, MsgIcon::Exclamation);
        return destination.exists() ? ENOTDIR : EIO;
    }
    CopyRun run(m_prompt, owner);
    const QString folder = QDir::cleanPath(destination.absoluteFilePath());
    for (const QString& source : sources) {
        if (source.isEmpty())
            continue;
        run.copyInto(source, folder);
        if (run.cancelled())
            break;
    }
    if (!run.failures().isEmpty())
        m_prompt.message(owner, u"コピーできなかった項目があります。\n"_s + failureList(run.failures()),
                         MsgIcon::Exclamation);
    if (run.cancelled())
        return ECANCELED;
    return run.firstError();
}

QString clsFileExe::F_GetPathFromLNK(const QString& strPath, bool blnShowError) const
{
    DesktopEntry::Error error;
    const QString target = DesktopEntry::resolveTarget(strPath, &error);
    if (target.isEmpty() && blnShowError)
        m_prompt.message(nullptr, errorText(error), MsgIcon::Exclamation);
    return target;
}

QString clsFileExe::F_CreateLNK(const QString& strTarget, const QString& strLinkPath) const
{
    DesktopEntry::Error error;
    return DesktopEntry::write(strLinkPath, strTarget, &error) ? QString() : errorText(error);
}

// The association names a launcher; the program is what its Exec runs, since that is what
// opening the document starts.
QString clsFileExe::F_GetPathWithRelation(const QString& strDocument) const
{
    const QFileInfo document(strDocument);
    if (strDocument.isEmpty() || !document.exists())
        return {};
    if (DesktopEntry::isProgram(strDocument))
        return document.absoluteFilePath();
    const QString launcher = DesktopEntry::findApplication(m_shell.associatedApplication(document.absoluteFilePath()));
    const std::optional<DesktopEntry> entry = launcher.isEmpty() ? std::nullopt : DesktopEntry::load(launcher, nullptr);
    QString program;
    if (!entry || !entry->command(&program, nullptr, nullptr))
        return {};
    return program;
}

int clsFileExe::F_ShellWaitProcess(const QString& strProgram, const QStringList& arguments) const
{
    m_shell.runAndWait(strProgram, arguments);
    return 0;
}

void clsFileExe::F_ShowPropety(const QString& strPath, QObject* owner) const
{
    m_shell.showProperties(owner, strPath);
}
