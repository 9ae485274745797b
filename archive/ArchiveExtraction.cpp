/*
 * Turns one extraction into an ArchiveRequest for the back-end of the file's kind. The kind comes
 * from ArchiverSet and the destination from the mode, and a command line in the kind's classic
 * syntax travels with the request. Kinds without single-entry extraction give a warning and return
 * false. Every other problem, whether the back-end logged it or only returned non-zero, is
 * appended to the caller's error log as one failure record.
 */
#include "archive/ArchiveExtraction.h"

#include "archive/ArchiverSet.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString kNewLine = u"\r\n"_s;

// Quotes only text that contains a space: "a b" becomes "\"a b\"", while "ab" stays as it is.
QString quotedIfBlank(const QString& text)
{
    return text.contains(u' ') ? u'"' + text + u'"' : text;
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A record is the path with the failure text, then one CRLF-ended line per problem, then an empty
// line that closes the record.
QString failureRecord(const QString& path, const QStringList& lines)
{
    QString record = path + u" の解凍失敗！"_s + kNewLine;
    for (const QString& line : lines)
        record += line + kNewLine;
    return record + kNewLine;
}

} // namespace

ArchiveExtraction::ArchiveExtraction(const ArchiverSet& set) : m_set(set) {}

// Splits at the last slash and drops the extension after the last dot. For "/d/x.tar.gz", mode 1
// gives "/d/x.tar/", mode 2 gives "/d/", and mode 3 with "/o" gives "/o/x.tar/". Any mode other
// than 1 to 3 means the chosen folder itself.
QString ArchiveExtraction::F_Destination(const QString& archivePath, int mode, const QString& chosenFolder)
{
    const qsizetype slash = archivePath.lastIndexOf(u'/');
    const QString folder = archivePath.left(slash + 1);
    const QString fileName = archivePath.mid(slash + 1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    switch (mode) {
    case 1:
        return folder + base + u'/';
    case 2:
        return folder;
    case 3:
        return withSlash(chosenFolder) + base + u'/';
    default:
        return withSlash(chosenFolder);
    }
}

QString ArchiveExtraction::F_CommandLine(const QString& kind, const QString& archivePath,
                                         const QString& destination, const QString& entryName)
{
    const QString& p = archivePath;
    const QString& d = destination;
    // An empty entry name means every entry, written as *.*.
    const QString t = entryName.isEmpty() ? u" *.*"_s : u' ' + quotedIfBlank(entryName);
    if (kind == u"LZH"_s)
        return u"x -d1 -y1 "_s + quoted(p) + u' ' + quotedIfBlank(d) + t;
    if (kind == u"ZIP"_s)
        return u"-x -o -q "_s + quotedIfBlank(p) + u' ' + quotedIfBlank(d) + t;
    if (kind == u"CAB"_s)
        return u"-x -o -q "_s + quoted(p) + u' ' + quotedIfBlank(d) + t;
    if (kind == u"BGA"_s)
        return u"-x -n "_s + quoted(p) + u' ' + quotedIfBlank(d) + t;
    if (kind == u"TAR"_s)
        return u"xvfo "_s + quoted(p) + u' ' + quotedIfBlank(d) + t;
    if (kind == u"YZ1"_s)
        return u"x "_s + quoted(p) + u' ' + quotedIfBlank(d) + t;
    if (kind == u"7ZIP"_s) {
        // 7-Zip takes the folder joined directly to -o, without a trailing slash.
        const QString e = d.endsWith(u'/') ? d.chopped(1) : d;
        return u"x "_s + quoted(p) + u" -o"_s + quotedIfBlank(e) + t;
    }
    // These kinds take no entry argument; F_Extract refuses single entries for them before this
    // text is built.
    if (kind == u"ARJ"_s)
        return u"-x "_s + quoted(p) + u' ' + quotedIfBlank(d);
    if (kind == u"RAR"_s)
        return u"-x "_s + quoted(p) + u' ' + quotedIfBlank(d);
    if (kind == u"GCA"_s)
        return u"e "_s + quotedIfBlank(p) + u' ' + quotedIfBlank(d);
    if (kind == u"ISH"_s)
        return p + u" /f="_s + d;
    if (kind == u"JAK"_s)
        return p + u' ' + quotedIfBlank(d);
    // An unknown kind gets an empty command line.
    return {};
}

bool ArchiveExtraction::F_Extract(const QString& archivePath, int mode, const QString& chosenFolder,
                                  const QString& entryName, QString& errorLog,
                                  const std::function<bool()>& stopRequested)
{
    m_warning.clear();
    const QString kind = m_set.F_GetFileKind(archivePath);
    // These kinds have no single-entry extraction. The call returns false with a warning and
    // writes nothing to the log.
    static const QStringList noSingle = {u"ARJ"_s, u"GCA"_s, u"ISH"_s, u"JAK"_s, u"RAR"_s};
    if (!entryName.isEmpty() && noSingle.contains(kind)) {
        m_warning = u"このファイル形式の「単解凍」機能は未対応です。"_s;
        return false;
    }
    clsArchiver* backend = m_set.find(kind);
    // Kinds "000" and "001" are refused like a kind with no back-end: a failure record is written
    // and the call returns true.
    if (!backend || kind == u"000"_s || kind == u"001"_s) {
        errorLog += failureRecord(archivePath, {u"このファイル形式は未対応です。"_s});
        return true;
    }
    // Without a chosen folder, modes 3 and 4 would reach for the root folder.
    if ((mode == 3 || mode == 4) && chosenFolder.trimmed().isEmpty()) {
        errorLog += failureRecord(archivePath, {u"指定フォルダが見つかりません。"_s});
        return true;
    }

    ArchiveRequest request;
    request.action = ArchiveRequest::Action::Extract;
    request.archivePath = archivePath;
    request.destination = F_Destination(archivePath, mode, chosenFolder);
    request.entryName = entryName;
    request.commandLine = F_CommandLine(kind, archivePath, request.destination, entryName);
    request.stopRequested = stopRequested;
    QStringList problems;
    // Problems the back-end reports are collected here rather than written at once, so they form a
    // single record.
    request.log = [&problems](const QString& line) { problems.append(line); };

    QString output;
    const int result = backend->command(request, &output);
    // A failure that logged nothing still gets one line: the back-end's output, or a general text
    // when that is empty.
    if (result != 0 && problems.isEmpty())
        problems.append(output.isEmpty() ? u"解凍できませんでした。"_s : output);
    if (!problems.isEmpty())
        errorLog += failureRecord(archivePath, problems);
    // Returns true even after a failure, because failures live in the error log; false is kept for
    // warnings.
    return true;
}
