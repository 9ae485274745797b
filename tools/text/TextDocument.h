#pragma once

#include "platform/TextCodec.h"
#include "tools/text/LineEnds.h"

#include <QObject>
#include <QString>
#include <optional>

class IPrompt;
class clsFile;
class clsText;

// The editor's document: where it came from, whether it changed, and the one level of undo,
// with the save question and the saves that go with them. The text itself lives in the window's
// text area; every change of it is reported here (S_RecordChange), so `text()` is always what
// the area shows, with "\n" line breaks.
//
// A document remembers the encoding and the line ends of its file and is saved back in them;
// new text is code page 932 with CR LF. A document saved without having been edited writes the
// bytes it was read from, whatever they are. Once edited:
//  - text that code page 932 cannot hold is saved as UTF-8 only after asking;
//  - a damaged file (bytes that did not decode, or characters the text area cannot hold, which
//    it turns into line breaks) is written over only after asking, since those would be lost;
//  - a file whose lines end in more than one way is saved with the line end most of them use,
//    after asking once; No leaves the file as it is.
//
// Messages and dialogs go through the prompt service; `owner` is the window they belong to.
class TextDocument : public QObject {
    Q_OBJECT
public:
    enum class SaveResult { Saved, Cancelled, Failed };

    // What a read found out about a file.
    struct FileText {
        QString text;                               // "\n" line breaks
        TextEncoding encoding = TextEncoding::Cp932;
        LineEnd lineEnd = LineEnd::CrLf;
        bool damaged = false;                       // some bytes did not decode
        bool readOnly = false;
        bool mixedLineEnds = false;                 // lines end in more than one way
        QByteArray bytes;                           // the file as read
    };
    // Why writing the text over its file would lose something.
    enum class Damage { None, Undecodable, NotKept };

    static constexpr qsizetype kSizeLimit = 65536;

    TextDocument(IPrompt& prompt, const clsFile& file, const clsText& text, QObject* parent = nullptr);

    const QString& path() const { return m_path; }
    const QString& name() const { return m_name; }
    bool changed() const { return m_changed; }
    bool readOnly() const { return m_readOnly; }
    const QString& text() const { return m_lastText; }
    const QString& undoText() const { return m_undoText; }
    TextEncoding encoding() const { return m_encoding; }
    LineEnd lineEnd() const { return m_lineEnd; }
    bool damaged() const { return m_damage != Damage::None; }
    Damage damage() const { return m_damage; }
    bool mixedLineEnds() const { return m_mixedLineEnds; }
    // Not edited since it was read: a save writes the bytes it was read from.
    bool unedited() const { return !m_diskBytes.isNull() && m_lastText == m_loadedText; }

    // The text area's text changed (typed or set by the program). A "change" that leaves the
    // text as it was (copying it into the other text area) is none.
    void S_RecordChange(QString text);
    // Back to an empty, unnamed, unchanged, writable document.
    void S_New();
    // Reads a file for loading; on failure shows the reader's message and changes nothing.
    std::optional<FileText> F_Read(QObject* owner, const QString& path) const;
    // The file was put into the text area, which holds it as `text`: it is now the document.
    // Where `text` is not the file's text, the area could not keep some character.
    void S_Loaded(const QString& path, const QString& text, const FileText& file);

    // The save question before New, Open, a load from the file pane or a drop, and closing.
    // True when the pending action may go on: nothing to save, No, or Yes and a save that
    // succeeded. Cancel, a cancelled Save As dialog and a failed save stop it.
    bool F_AskSave(QObject* owner, const QString& dialogFolder);
    // "上書き保存": writes to the document's file when it exists, else Save As.
    SaveResult F_Save(QObject* owner, const QString& dialogFolder);
    // "名前を付けて保存": the save dialog, then the write.
    SaveResult F_SaveAs(QObject* owner, const QString& dialogFolder);
    // Writes the text to a path and makes it the document's file.
    SaveResult F_SaveFile(QObject* owner, const QString& path);
    // The open dialog; the chosen path or empty.
    QString F_OpenDialog(QObject* owner, const QString& dialogFolder) const;

    // Bytes the text takes in its file (encoding and line ends as it would be saved).
    qsizetype F_DiskBytes() const;
    // Before an operation that can lengthen the text: true at once when the text is below the
    // limit, else the question opening with `openingWords` ("変換後の", ...) and true on Yes.
    bool F_CheckSizeLimit(QObject* owner, const QString& openingWords) const;

    // Read-only as the file's mode says (no write bit at all, even for root), or when its
    // status cannot be read.
    static bool F_IsReadOnlyFile(const QString& path);

Q_SIGNALS:
    // Name, changed flag or read-only state changed.
    void stateChanged();
    // The document was written to `path`.
    void saved(const QString& path);

private:
    std::optional<TextEncoding> encodingForSave(QObject* owner) const;
    bool mayOverwriteDamaged(QObject* owner, const QString& path) const;
    bool mayUnifyLineEnds(QObject* owner);
    QString writeFile(const QString& path, TextEncoding encoding) const;
    void setPath(const QString& path);

    IPrompt& m_prompt;
    const clsFile& m_file;
    const clsText& m_text;

    QString m_path;
    QString m_name;
    bool m_changed = false;
    bool m_readOnly = false;
    QString m_undoText;
    QString m_lastText;
    TextEncoding m_encoding = TextEncoding::Cp932;
    LineEnd m_lineEnd = LineEnd::CrLf;
    Damage m_damage = Damage::None;
    bool m_mixedLineEnds = false;
    QString m_loadedText;      // the text as it was read, to tell whether it was edited
    QByteArray m_diskBytes;    // the bytes it was read from; null for new or saved text
};
