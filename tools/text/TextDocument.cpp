/*
 * Keeps an open text file's state between the editor and the disk: path and name, the encoding and
 * line end found on reading, a damage mark, the last recorded text and the bytes as read. F_Read
 * decodes a file and converts its line ends for the editor. S_Loaded then takes the text the area
 * really holds and compares it with what was read, to set the damage mark. S_RecordChange tracks
 * edits. F_AskSave, F_Save and F_SaveAs all lead to F_SaveFile, which asks what is needed, writes
 * either the stored bytes or freshly encoded text, and resets the state. Each change of state is
 * announced through stateChanged.
 */
#include "tools/text/TextDocument.h"

#include "common/clsFile.h"
#include "common/clsText.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/IPrompt.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A display name only, never a path; a document under this name keeps m_path empty.
const QString kUntitled = u"無題.txt"_s;

QStringList fileFilters()
{
    return {u"テキストファイル (*.txt)"_s, u"*.txt"_s, u"すべてのファイル"_s, u"*.*"_s};
}

// canonicalFilePath is empty for a file that does not exist, so a missing `a` falls back to
// comparing absolute paths. An empty path never matches.
bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return ca.isEmpty() ? QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath()
                        : ca == QFileInfo(b).canonicalFilePath();
}

struct Owner {
    uint uid = 0;
    uint gid = 0;
    bool operator==(const Owner&) const = default;
};

// stat follows symbolic links. A missing path, or anything other than a regular file, gives no
// owner, so F_SaveFile skips the owner check for new and device files.
std::optional<Owner> ownerOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Owner{st.st_uid, st.st_gid};
}

}  // namespace

TextDocument::TextDocument(IPrompt& prompt, const clsFile& file, const clsText& text, QObject* parent)
    : QObject(parent), m_prompt(prompt), m_file(file), m_text(text), m_name(kUntitled)
{
}

bool TextDocument::F_IsReadOnlyFile(const QString& path)
{
    const QFileInfo info(path);
    // An empty path or a missing file counts as read only.
    if (path.isEmpty() || !info.exists())
        return true;
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Only the write bits count, whoever they belong to: mode 0444 is read only, and 0644 is not.
    return (info.permissions() & anyWrite) == 0;
}

void TextDocument::S_RecordChange(QString text)
{
    // An unchanged text, such as from a textChanged without an edit, leaves the undo text and the
    // changed mark alone.
    if (text == m_lastText)
        return;
    // Keeps one step of undo, the text before this change.
    m_undoText = std::move(m_lastText);
    m_lastText = std::move(text);
    m_changed = true;
    Q_EMIT stateChanged();
}

void TextDocument::S_New()
{
    m_path.clear();
    m_name = kUntitled;
    m_undoText.clear();
    m_lastText.clear();
    m_changed = false;
    m_readOnly = false;
    m_encoding = TextEncoding::Cp932;
    m_lineEnd = LineEnd::CrLf;
    m_damage = Damage::None;
    m_mixedLineEnds = false;
    m_loadedText.clear();
    // A null byte array marks a document with no as-read contents to write back.
    m_diskBytes = QByteArray();
    Q_EMIT stateChanged();
}

std::optional<TextDocument::FileText> TextDocument::F_Read(QObject* owner, const QString& path) const
{
    QString error;
    clsText::ReadInfo info;
    const QString raw = m_text.F_GetTextB(path, false, error, &info);
    if (!error.isEmpty()) {
        m_prompt.message(owner, error, MsgIcon::Exclamation);
        return std::nullopt;
    }
    FileText file;
    // Detect and count run on the raw text, because once every break is "\n" the kinds can no
    // longer be told apart.
    file.lineEnd = LineEnds::F_Detect(raw);
    file.mixedLineEnds = LineEnds::F_Count(raw).mixed();
    file.text = LineEnds::F_ToEditor(raw);
    file.encoding = info.encoding;
    file.damaged = info.damaged;
    file.readOnly = F_IsReadOnlyFile(path);
    file.bytes = info.bytes;
    return file;
}

void TextDocument::S_Loaded(const QString& path, const QString& text, const FileText& file)
{
    setPath(path);
    // Both are set to the loaded text, so the first S_RecordChange compares against it.
    m_undoText = text;
    m_lastText = text;
    m_changed = false;
    m_readOnly = file.readOnly;
    m_encoding = file.encoding;
    m_lineEnd = file.lineEnd;
    m_mixedLineEnds = file.mixedLineEnds;
    // Undecodable takes precedence. Otherwise, a difference between the area's text and the
    // converted file text (such as a character the area turned into a break) is NotKept.
    m_damage = file.damaged ? Damage::Undecodable : text != file.text ? Damage::NotKept : Damage::None;
    m_loadedText = text;
    // Never null, even for an empty file: null means there is nothing to write back unchanged.
    m_diskBytes = file.bytes.isNull() ? QByteArray("") : file.bytes;
    Q_EMIT stateChanged();
}

void TextDocument::setPath(const QString& path)
{
    m_path = path;
    m_name = QFileInfo(path).fileName();
}

bool TextDocument::F_AskSave(QObject* owner, const QString& dialogFolder)
{
    if (!m_changed)
        return true;
    // A changed but empty document with no file has nothing worth asking about.
    if (m_lastText.isEmpty() && m_path.isEmpty())
        return true;
    const MsgAnswer answer = m_prompt.message(owner, u"テキストの内容が変更されています。\r\n保存しますか？"_s,
                                              MsgIcon::Question, MsgButtons::YesNoCancel);
    switch (answer) {
    case MsgAnswer::Yes:
        // Yes counts only when the save succeeded; a cancelled or failed save stops the caller
        // from going on.
        return F_Save(owner, dialogFolder) == SaveResult::Saved;
    case MsgAnswer::No:
        // No clears the changed mark, so the same question is not asked again.
        m_changed = false;
        Q_EMIT stateChanged();
        return true;
    default:
        return false;
    }
}

TextDocument::SaveResult TextDocument::F_Save(QObject* owner, const QString& dialogFolder)
{
    // A path whose file is gone is treated as a new document and asks for a name.
    if (!m_path.isEmpty() && m_file.F_ExistFile(m_path))
        return F_SaveFile(owner, m_path);
    return F_SaveAs(owner, dialogFolder);
}

TextDocument::SaveResult TextDocument::F_SaveAs(QObject* owner, const QString& dialogFolder)
{
    const QStringList chosen = m_file.F_GetFileDialog(false, owner, fileFilters(), dialogFolder,
                                                      u"ファイルを保存"_s, u"txt"_s, false);
    if (chosen.isEmpty())
        return SaveResult::Cancelled;
    return F_SaveFile(owner, chosen.first());
}

QString TextDocument::F_OpenDialog(QObject* owner, const QString& dialogFolder) const
{
    const QStringList chosen = m_file.F_GetFileDialog(true, owner, fileFilters(), dialogFolder,
                                                      u"ファイルオープン"_s, QString(), false);
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool TextDocument::mayOverwriteDamaged(QObject* owner, const QString& path) const
{
    // Only overwriting the file that was read loses the damaged parts; saving elsewhere leaves it
    // as it was.
    if (m_damage == Damage::None || !sameFile(path, m_path))
        return true;
    const QString what = m_damage == Damage::Undecodable
                             ? u" には正しく読み取れなかった文字があります。\r\n"_s
                             : u" には、この画面では改行に変わってしまう文字"
                               u"（段落区切り U+2029 や非文字 U+FDD0 など）があります。\r\n"_s;
    const QString question = path + what + u"上書きすると、その部分は元に戻せなくなります。保存しますか？"_s;
    return m_prompt.message(owner, question, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgAnswer::Yes;
}

bool TextDocument::mayUnifyLineEnds(QObject* owner)
{
    if (!m_mixedLineEnds)
        return true;
    const QString question = u"このファイルには改行コードが混在しています。\r\n"
                             u"すべての改行を %1 にそろえて保存しますか？\r\n"
                             u"（「いいえ」を選ぶと保存せず、ファイルはそのままです）"_s.arg(LineEnds::F_Name(m_lineEnd));
    if (m_prompt.message(owner, question, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    // A yes is kept, so later saves of this document do not ask again.
    m_mixedLineEnds = false;
    Q_EMIT stateChanged();
    return true;
}

// Hands the stored bytes to AtomicFile::F_Replace when unedited() holds and the target is missing
// or a regular file. Otherwise it converts "\n" to the document's line end and writes through the
// text writer in the given encoding.
QString TextDocument::writeFile(const QString& path, TextEncoding encoding) const
{
    const QFileInfo target(path);
    // Device files are written in place by the text writer; only a file of our own is replaced
    // by the bytes as read.
    if (unedited() && (!target.exists() || target.isFile()))
        return AtomicFile::F_Replace(path, m_diskBytes);
    return m_text.F_WriteText(path, LineEnds::F_ToDisk(m_lastText, m_lineEnd), false, false, encoding);
}

std::optional<TextEncoding> TextDocument::encodingForSave(QObject* owner) const
{
    // Only a Cp932 document can meet a character it cannot hold, so the other encodings are
    // returned as they are.
    if (m_encoding != TextEncoding::Cp932)
        return m_encoding;
    const Cp932::Encoded encoded = Cp932::encode(m_lastText);
    if (encoded.ok)
        return TextEncoding::Cp932;
    const QString question = u"「%1」は Shift_JIS で保存できない文字です。\r\n"
                             u"UTF-8 で保存しますか？"_s.arg(encoded.badCharacter);
    // A no gives nullopt, which F_SaveFile returns as Cancelled.
    if (m_prompt.message(owner, question, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return std::nullopt;
    return TextEncoding::Utf8;
}

TextDocument::SaveResult TextDocument::F_SaveFile(QObject* owner, const QString& path)
{
    // A missing target passes; an existing read-only one fails before any question is asked.
    if (QFileInfo::exists(path) && F_IsReadOnlyFile(path)) {
        m_prompt.message(owner, path + u" は読み取り専用ファイルなので上書きできません。"_s, MsgIcon::Exclamation);
        return SaveResult::Failed;
    }
    // A document still as read skips the damage, line-end and encoding questions, since its stored
    // bytes are what gets written.
    const bool asRead = unedited();
    if (!asRead) {
        if (!mayOverwriteDamaged(owner, path) || !mayUnifyLineEnds(owner))
            return SaveResult::Cancelled;
    }
    const std::optional<TextEncoding> encoding = asRead ? m_encoding : encodingForSave(owner);
    if (!encoding)
        return SaveResult::Cancelled;
    // The owner is read before writing, so a write that replaces the file and gives it a new owner
    // can be reported.
    const std::optional<Owner> before = ownerOf(path);
    const QString error = writeFile(path, *encoding);
    if (!error.isEmpty()) {
        m_prompt.message(owner, path + u"の保存失敗！\r\n"_s + error, MsgIcon::Exclamation);
        return SaveResult::Failed;
    }
    if (const std::optional<Owner> after = ownerOf(path); before && after && *before != *after) {
        m_prompt.message(owner, path + u" は保存しましたが、元の所有者 (uid %1, gid %2) に戻せなかったため、"
                                       u"所有者が変わりました。"_s.arg(before->uid).arg(before->gid),
                         MsgIcon::Exclamation);
    }
    m_encoding = *encoding;
    // After an as-read save, the bytes and damage mark stay, so a later unedited save still writes
    // the original bytes.
    if (!asRead) {
        // The file now holds the text as the editor has it.
        m_damage = Damage::None;
        m_loadedText = m_lastText;
        // Null from here on, so later saves encode the text.
        m_diskBytes = QByteArray();
    }
    m_changed = false;
    setPath(path);
    // The file just written is writable; a document that came from a read-only file and was
    // saved under another name is free to be edited again.
    m_readOnly = F_IsReadOnlyFile(path);
    Q_EMIT stateChanged();
    Q_EMIT saved(path);
    return SaveResult::Saved;
}

qsizetype TextDocument::F_DiskBytes() const
{
    if (unedited())
        return m_diskBytes.size();
    // Each "\n" becomes F_Width bytes on disk; for example, 9 breaks with CR LF add 9 bytes.
    const qsizetype breaks = m_lastText.count(u'\n');
    const qsizetype extraPerBreak = LineEnds::F_Width(m_lineEnd) - 1;
    switch (m_encoding) {
    case TextEncoding::Utf8Bom:
        // The 3 is the byte order mark.
        return 3 + m_lastText.toUtf8().size() + breaks * extraPerBreak;
    case TextEncoding::Utf8:
        return m_lastText.toUtf8().size() + breaks * extraPerBreak;
    case TextEncoding::Cp932:
        break;
    }
    return Cp932::byteWidth(m_lastText) + breaks * extraPerBreak;
}

bool TextDocument::F_CheckSizeLimit(QObject* owner, const QString& openingWords) const
{
    // An estimate equal to or above the limit asks, with openingWords placed in front of the
    // question; below the limit passes without a question.
    if (F_DiskBytes() < kSizeLimit)
        return true;
    const QString question = openingWords
                             + u"ファイルサイズが最大値64KBを越えるかもしれません。\r\n"
                               u"それでもよいですか？\r\n(オバーした部分の文字列が消去されます)"_s;
    return m_prompt.message(owner, question, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}
