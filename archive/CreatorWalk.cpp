/*
 * Walks a folder tree depth-first with a stack of frames instead of recursion. start checks the
 * folder with lstat, records its device and pushes its sorted names. Each next call takes one name
 * from the top frame, stats it without following links and classifies it. For a folder it pushes
 * that folder's own names, so they come straight after it. Exhausted frames are popped lazily at
 * the start of next, and any error leaves its Japanese reason in m_error and ends the walk.
 */
#include "archive/CreatorWalk.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <dirent.h>

using namespace Qt::StringLiterals;

namespace {

QString shown(const QByteArray& path)
{
    return QFile::decodeName(path);
}

}  // namespace

QString CreatorWalk::start(const QString& folder)
{
    m_frames.clear();
    m_error.clear();
    QByteArray path = QFile::encodeName(folder);
    // Trailing slashes go before children are built from this path, so "/data/" yields "/data/x"
    // rather than "/data//x"; "/" itself stays.
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return folder + u" を開けませんでした。\r\n"_s + AtomicFile::F_SystemErrorText(errno);
    if (!S_ISDIR(st.st_mode))
        return folder + u" を開けませんでした。\r\n"_s + AtomicFile::F_SystemErrorText(ENOTDIR);
    m_device = st.st_dev;
    if (!push(path, QString()))
        return m_error;
    return {};
}

bool CreatorWalk::push(const QByteArray& path, const QString& prefix)
{
    DIR* dir = ::opendir(path.constData());
    if (!dir) {
        m_error = shown(path) + u" を読めませんでした。\r\n"_s + AtomicFile::F_SystemErrorText(errno);
        return false;
    }
    Frame frame;
    frame.path = path;
    frame.prefix = prefix;
    errno = 0;
    // readdir returns null both at the end and on failure, so errno is cleared before every call
    // and a non-zero errno afterwards means a read error.
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            frame.names.append(name);
        errno = 0;
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        m_error = shown(path) + u" を読めませんでした。\r\n"_s + AtomicFile::F_SystemErrorText(readError);
        return false;
    }
    // The sort is bytewise, so the items of each folder come in a fixed byte order of their names.
    std::sort(frame.names.begin(), frame.names.end());
    m_frames.append(std::move(frame));
    return true;
}

bool CreatorWalk::next(Item& item)
{
    while (!m_frames.isEmpty() && m_frames.last().next >= m_frames.last().names.size())
        m_frames.removeLast();
    if (m_frames.isEmpty())
        return false;
    Frame& frame = m_frames.last();
    const QByteArray name = frame.names.at(frame.next++);
    const QString prefix = frame.prefix;
    item = Item();
    // The root frame's path is "/", which would otherwise give "//name".
    item.path = frame.path == "/" ? "/" + name : frame.path + '/' + name;
    if (::lstat(item.path.constData(), &item.status) != 0) {
        m_error = shown(item.path) + u" を調べられませんでした。\r\n"_s + AtomicFile::F_SystemErrorText(errno);
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(name);
    if (utf8.hasError()) {
        // Archives of this system carry UTF-8 names; a name that is not would come out garbled.
        item.type = Item::Type::BadName;
        item.name = prefix + QString::fromLatin1(name.toPercentEncoding("/"));
        return true;
    }
    item.name = prefix + decoded;
    const mode_t mode = item.status.st_mode;
    if (S_ISDIR(mode)) {
        // A folder mounted from another device is reported but not entered, keeping the walk on
        // the starting file system.
        if (item.status.st_dev != m_device) {
            item.type = Item::Type::OtherFileSystem;
            return true;
        }
        item.type = Item::Type::Folder;
        if (!push(item.path, item.name + u'/'))
            return false;
    } else if (S_ISREG(mode)) {
        item.type = Item::Type::File;
    } else if (S_ISLNK(mode)) {
        item.type = Item::Type::Link;
    } else {
        item.type = Item::Type::Special;
    }
    return true;
}
