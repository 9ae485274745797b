/*
 * Exercises TextDocument's loading, editing, saving and size checks against real files in a
 * temporary folder. ScriptedPrompt answers every question and records what was shown. load reads
 * first and applies second: F_Read only returns the decoded text with what it found about the
 * file, and the document changes only when S_Loaded is given that result. The tests cover the
 * detected encoding and line end, the one-level undo, the save question with its Save As path,
 * refused reads and saves, and exact write-back of unedited text. Answers are queued before the
 * call that asks.
 */
#include "common/clsFile.h"
#include "common/clsText.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestFiles.h"
#include "tools/text/TextDocument.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Registered so these enums can be QTest columns and read back with QFETCH.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(LineEnd)
Q_DECLARE_METATYPE(MsgAnswer)

namespace {

using TestFiles::put;
using TestFiles::contents;

// Spaces are removed before decoding, so a table can be written as spaced byte pairs such as "82
// A0" for two bytes.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

const QString kSaveQuestion = u"テキストの内容が変更されています。\r\n保存しますか？"_s;

}  // namespace

// One document per test over a shared temporary folder. Tests that reuse a file name remove or
// overwrite it first.
class tst_TextDocument : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // clsFile takes the same prompt and shell, so its dialogs are scripted and recorded too.
    clsFile m_file{m_prompt, m_shell};
    clsText m_text;
    std::unique_ptr<TextDocument> m_doc;

    QString path(const QString& name) const { return m_dir.path() + u'/' + name; }
    // A document loaded from a file holding `bytes`.
    bool loadFrom(const QString& file, const QByteArray& bytes)
    {
        // Short-circuits: when writing the file fails, no load is attempted.
        return put(file, bytes) && load(file);
    }
    bool load(const QString& file)
    {
        // No parent window is given. An empty result means the read was refused, and the document
        // is then left untouched.
        const auto read = m_doc->F_Read(nullptr, file);
        if (!read)
            return false;
        m_doc->S_Loaded(file, read->text, *read);
        return true;
    }

private Q_SLOTS:
    void init()
    {
        m_prompt.clear();
        // The prompt is cleared and the document rebuilt, so undo text, path and flags never leak
        // between tests.
        m_doc = std::make_unique<TextDocument>(m_prompt, m_file, m_text);
    }

    void newDocument()
    {
        // A new document is untitled, unchanged and writable, and defaults to code page 932 with
        // CR LF.
        QCOMPARE(m_doc->name(), u"無題.txt"_s);
        QVERIFY(!m_doc->changed());
        QVERIFY(!m_doc->readOnly());
        QVERIFY(m_doc->text().isEmpty());
        QCOMPARE(m_doc->encoding(), TextEncoding::Cp932);
        QCOMPARE(m_doc->lineEnd(), LineEnd::CrLf);
    }

    void changesAndOneLevelUndo()
    {
        // Counts state changes, to show which recordings notify listeners.
        QSignalSpy state(m_doc.get(), &TextDocument::stateChanged);
        m_doc->S_RecordChange(u"a"_s);
        QVERIFY(m_doc->changed());
        QCOMPARE(m_doc->undoText(), QString());
        m_doc->S_RecordChange(u"ab"_s);
        QCOMPARE(m_doc->undoText(), u"a"_s);
        QCOMPARE(state.count(), 2);

        // Copying the text into the other text area changes nothing.
        m_doc->S_RecordChange(u"ab"_s);
        QCOMPARE(m_doc->undoText(), u"a"_s);
        QCOMPARE(state.count(), 2);

        // Undo puts the undo text back, which is itself a change: a second undo redoes.
        m_doc->S_RecordChange(m_doc->undoText());
        QCOMPARE(m_doc->text(), u"a"_s);
        m_doc->S_RecordChange(m_doc->undoText());
        QCOMPARE(m_doc->text(), u"ab"_s);
        QCOMPARE(m_doc->undoText(), u"a"_s);

        // S_New drops both the changed state and the undo text.
        m_doc->S_New();
        QVERIFY(!m_doc->changed());
        QVERIFY(m_doc->undoText().isEmpty());
    }

    void saveQuestion_data()
    {
        QTest::addColumn<bool>("hasFile");          // the document came from a file
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("text");          // its text when the question comes
        QTest::addColumn<bool>("asked");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("saveAs");        // the Save As dialog's answer, "" = cancel
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("changedAfter");
        QTest::addColumn<QByteArray>("onDisk");     // of the file saved to ("" = none written)

        QTest::newRow("unchanged") << true << false << QString() << false << MsgAnswer::Yes << QString() << true << false
                                   << QByteArray();
        // An untitled document edited back to empty text is not asked about, and the action goes
        // on, though the document stays changed.
        QTest::newRow("emptied untitled text") << false << true << QString() << false << MsgAnswer::Yes << QString() << true
                                               << true << QByteArray();
        QTest::newRow("No") << false << true << u"abc"_s << true << MsgAnswer::No << QString() << true << false << QByteArray();
        QTest::newRow("Cancel") << false << true << u"abc"_s << true << MsgAnswer::Cancel << QString() << false << true
                                << QByteArray();
        // The new file gets the defaults: the line break becomes CR LF and the text is written in
        // code page 932.
        QTest::newRow("Yes, untitled, saved as") << false << true << u"a\nい"_s << true << MsgAnswer::Yes << u"new.txt"_s
                                                 << true << false << QByteArray("a\r\n\x82\xA2");
        // Cancelling Save As also stops the waiting action, and the document stays changed.
        QTest::newRow("Yes, untitled, Save As cancelled") << false << true << u"abc"_s << true << MsgAnswer::Yes << QString()
                                                          << false << true << QByteArray();
        QTest::newRow("Yes, file saved over") << true << true << u"xyz"_s << true << MsgAnswer::Yes << QString() << true
                                              << false << QByteArray("xyz");
    }
    void saveQuestion()
    {
        QFETCH(bool, hasFile);
        QFETCH(bool, edited);
        QFETCH(QString, text);
        QFETCH(bool, asked);
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, goesOn);
        QFETCH(bool, changedAfter);
        QFETCH(QByteArray, onDisk);

        const QString file = path(u"doc.txt"_s);
        if (hasFile)
            QVERIFY(loadFrom(file, "old"));
        if (edited) {
            m_doc->S_RecordChange(u"something"_s);
            // Two recordings, so the first leaves undo text behind. An empty text still counts as
            // an edit.
            m_doc->S_RecordChange(text);
        }
        if (asked)
            m_prompt.answerMessage(answer);
        if (!saveAs.isEmpty())
            m_prompt.answerFiles({path(saveAs)});
        // Removes any copy from an earlier row so the check below sees only this save. With no
        // Save As name, the path is the folder, which QFile::remove does not delete.
        QFile::remove(path(saveAs));

        // true means the action waiting for the question may go on.
        QCOMPARE(m_doc->F_AskSave(nullptr, m_dir.path()), goesOn);
        QCOMPARE(m_doc->changed(), changedAfter);
        // Asked means the first record shown was the save question.
        QCOMPARE(!m_prompt.records().isEmpty() && m_prompt.records().first().text == kSaveQuestion, asked);
        if (asked) {
            QCOMPARE(m_prompt.records().first().buttons, MsgButtons::YesNoCancel);
        }
        const QString written = saveAs.isEmpty() ? file : path(saveAs);
        if (!onDisk.isEmpty()) {
            QCOMPARE(contents(written), onDisk);
            QCOMPARE(m_doc->path(), written);
            QCOMPARE(m_doc->name(), QFileInfo(written).fileName());
        } else if (hasFile) {
            QCOMPARE(contents(file), QByteArray("old"));
        }
        // Yes on an untitled document with no file answered leaves the Save As dialog as the last
        // record. Its filters list alternates label and pattern.
        if (answer == MsgAnswer::Yes && asked && saveAs.isEmpty() && !hasFile) {
            // The Save As dialog was offered, starting in the folder it was given.
            QCOMPARE(m_prompt.last().kind, ScriptedPrompt::Kind::FileDialog);
            QCOMPARE(m_prompt.last().file.title, u"ファイルを保存"_s);
            QCOMPARE(m_prompt.last().file.defaultExtension, u"txt"_s);
            QCOMPARE(m_prompt.last().file.initialFolder, m_dir.path());
            QCOMPARE(m_prompt.last().file.filters,
                     QStringList({u"テキストファイル (*.txt)"_s, u"*.txt"_s, u"すべてのファイル"_s, u"*.*"_s}));
        }
    }

    // A save that fails leaves the document as it was, and the action waiting for the save
    // question does not go on.
    void failedSave_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        // Writing to the full device fails for lack of space. The next rows fail on a parent that
        // is a plain file and on a missing folder.
        QTest::newRow("device full") << u"/dev/full"_s << u"の保存失敗！\r\n"_s;
        QTest::newRow("parent is a file") << u"{dir}/plain/x.txt"_s << u"の保存失敗！\r\n"_s;
        QTest::newRow("folder gone") << u"{dir}/gone/x.txt"_s << u"の保存失敗！\r\n"_s;
        // A read-only target is refused with its own message before anything is written, so its
        // contents stay intact.
        QTest::newRow("read-only file") << u"{dir}/locked.txt"_s << u" は読み取り専用ファイルなので上書きできません。"_s;
    }
    void failedSave()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        // The placeholder lets rows name paths inside this test's temporary folder.
        target.replace(u"{dir}"_s, m_dir.path());
        QVERIFY(put(path(u"plain"_s), "x"));
        const QString locked = path(u"locked.txt"_s);
        QVERIFY(put(locked, "keep"));
        // Read-only for everyone; the permission is put back at the end so later tests can reuse
        // the file.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        m_doc->S_RecordChange(u"precious"_s);
        m_prompt.answerMessage(MsgAnswer::Yes);
        m_prompt.answerFiles({target});
        QVERIFY(!m_doc->F_AskSave(nullptr, m_dir.path()));
        QVERIFY(m_doc->changed());
        QCOMPARE(m_doc->text(), u"precious"_s);
        QVERIFY(m_doc->path().isEmpty());
        QCOMPARE(m_doc->name(), u"無題.txt"_s);
        QCOMPARE(m_prompt.last().kind, ScriptedPrompt::Kind::Message);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY2(m_prompt.last().text.contains(message), qPrintable(m_prompt.last().text));
        // Each failure message begins with the path that was tried.
        QVERIFY(m_prompt.last().text.startsWith(target));
        QCOMPARE(contents(locked), QByteArray("keep"));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
    }

    // What a file holds decides how it is read and how it is written back: unchanged text
    // saved over its file gives the same bytes.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<LineEnd>("lineEnd");
        QTest::addColumn<bool>("damaged");
        const auto cp932 = TextEncoding::Cp932;
        QTest::newRow("ASCII") << QByteArray("abc\r\ndef\r\n") << u"abc\ndef\n"_s << cp932 << LineEnd::CrLf << false;
        QTest::newRow("ASCII with LF") << QByteArray("abc\ndef") << u"abc\ndef"_s << cp932 << LineEnd::Lf << false;
        QTest::newRow("code page 932") << hex("82 A0 8A BF 0D 0A 81 60") << u"あ漢\n\uFF5E"_s << cp932 << LineEnd::CrLf
                                       << false;
        QTest::newRow("half-width kana") << hex("B1 B2 B3 0A DE DF") << u"ｱｲｳ\nﾞﾟ"_s << cp932 << LineEnd::Lf << false;
        QTest::newRow("UTF-8") << u"あい\r\nう"_s.toUtf8() << u"あい\nう"_s << TextEncoding::Utf8 << LineEnd::CrLf
                               << false;
        QTest::newRow("UTF-8 with byte-order mark") << hex("EF BB BF") + u"é\n"_s.toUtf8() << u"é\n"_s
                                                    << TextEncoding::Utf8Bom << LineEnd::Lf << false;
        // Each undecodable byte becomes U+FFFD, here two of them, and the document is marked
        // damaged.
        QTest::newRow("invalid bytes") << hex("61 FF 82") << u"a\uFFFD\uFFFD"_s << cp932 << LineEnd::CrLf << true;
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(LineEnd, lineEnd);
        QFETCH(bool, damaged);
        const QString file = path(u"enc.txt"_s);
        QVERIFY(loadFrom(file, bytes));
        QCOMPARE(m_doc->text(), text);
        QCOMPARE(m_doc->encoding(), encoding);
        QCOMPARE(m_doc->lineEnd(), lineEnd);
        QCOMPARE(m_doc->damaged(), damaged);

        // Unedited, even a damaged document writes back the exact bytes it read, without any
        // question.
        QCOMPARE(m_doc->F_SaveFile(nullptr, file), TextDocument::SaveResult::Saved);
        QCOMPARE(contents(file), bytes);
        QVERIFY(m_prompt.records().isEmpty());
        if (damaged) {
            // Once edited, writing it back would lose the bytes that did not decode: only after
            // asking.
            m_doc->S_RecordChange(m_doc->text() + u"!"_s);
            // No answer is queued here. The test expects Cancelled and the file unchanged.
            QCOMPARE(m_doc->F_SaveFile(nullptr, file), TextDocument::SaveResult::Cancelled);
            QVERIFY(m_prompt.last().text.contains(u"正しく読み取れなかった文字"_s));
            QCOMPARE(contents(file), bytes);
        }
    }

    // Saved unedited, a file gets back the bytes it was read from, whatever they were; the line
    // ends are counted as read.
    void uneditedSaveWritesTheBytesRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineEnd>("lineEnd");
        QTest::addColumn<bool>("mixed");
        // Two CR LF against one LF and one CR: CR LF is the majority, and the ends are reported as
        // mixed.
        QTest::newRow("mixed, mostly CR LF") << QByteArray("a\r\nb\nc\rd\r\ne") << u"a\nb\nc\nd\ne"_s
                                             << LineEnd::CrLf << true;
        // Two LF against one CR LF makes LF the reported end.
        QTest::newRow("one stray CR LF") << QByteArray("x\ny\r\nz\n") << u"x\ny\nz\n"_s << LineEnd::Lf << true;
        // CR CR LF is its own line end kind, so a file using it throughout is not mixed.
        QTest::newRow("CR CR LF") << QByteArray("line1\r\r\nline2\r\r\n") << u"line1\nline2\n"_s
                                  << LineEnd::CrCrLf << false;
        // The NEC row 13 and NEC-selected IBM forms decode to the same characters as the IBM
        // forms, which is what encoding gives back.
        QTest::newRow("code page 932 twins") << hex("87 90 ED 40") << u"\u2252\u7E8A"_s << LineEnd::CrLf << false;
        // An empty file falls back to the CR LF default.
        QTest::newRow("empty") << QByteArray("") << QString() << LineEnd::CrLf << false;
    }
    void uneditedSaveWritesTheBytesRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(LineEnd, lineEnd);
        QFETCH(bool, mixed);
        const QString file = path(u"asread.txt"_s);
        QVERIFY(loadFrom(file, bytes));
        QCOMPARE(m_doc->text(), text);
        QCOMPARE(m_doc->lineEnd(), lineEnd);
        QCOMPARE(m_doc->mixedLineEnds(), mixed);
        // F_DiskBytes matches the size of the file as read.
        QCOMPARE(m_doc->F_DiskBytes(), bytes.size());
        // The file is overwritten, so the save has to write the remembered bytes back itself.
        QVERIFY(put(file, "changed on disk"));
        QCOMPARE(m_doc->F_SaveFile(nullptr, file), TextDocument::SaveResult::Saved);
        QCOMPARE(contents(file), bytes);
        // Save As copies the same bytes.
        QCOMPARE(m_doc->F_SaveFile(nullptr, path(u"copy.txt"_s)), TextDocument::SaveResult::Saved);
        QCOMPARE(contents(path(u"copy.txt"_s)), bytes);
        QVERIFY(m_prompt.records().isEmpty());
    }

    // An edited file whose line ends are mixed is unified once, after asking.
    void editedMixedLineEndsAsk_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        // Yes rewrites every end as LF, the majority, and saves the edit. No writes nothing and
        // reports Cancelled.
        QTest::newRow("Yes unifies to the majority") << MsgAnswer::Yes << QByteArray("x\ny\nz\n!");
        QTest::newRow("No keeps the file") << MsgAnswer::No << QByteArray("x\ny\r\nz\n");
    }
    void editedMixedLineEndsAsk()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(QByteArray, onDisk);
        const QString file = path(u"mixed.txt"_s);
        QVERIFY(loadFrom(file, "x\ny\r\nz\n"));
        m_doc->S_RecordChange(m_doc->text() + u"!"_s);
        m_prompt.answerMessage(answer);
        QCOMPARE(m_doc->F_SaveFile(nullptr, file),
                 answer == MsgAnswer::Yes ? TextDocument::SaveResult::Saved : TextDocument::SaveResult::Cancelled);
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY(m_prompt.last().text.contains(u"改行コードが混在"_s));
        QVERIFY(m_prompt.last().text.contains(u"LF"_s));
        QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNo);
        QCOMPARE(contents(file), onDisk);
        // After unifying, the document is neither mixed nor changed. After No, both stay set.
        QCOMPARE(m_doc->mixedLineEnds(), answer != MsgAnswer::Yes);
        QCOMPARE(m_doc->changed(), answer != MsgAnswer::Yes);
        // Asked once: the next save of a further edit writes without a question.
        if (answer == MsgAnswer::Yes) {
            m_doc->S_RecordChange(m_doc->text() + u"?"_s);
            QCOMPARE(m_doc->F_SaveFile(nullptr, file), TextDocument::SaveResult::Saved);
            QCOMPARE(m_prompt.records().size(), 1);
            QCOMPARE(contents(file), QByteArray("x\ny\nz\n!?"));
        }
    }

    // Saving a damaged, edited document under another name skips the damage question. Only the
    // question about a character code page 932 cannot hold remains, and afterwards the document is
    // no longer damaged.
    void damagedSavedElsewhereWithoutAsking()
    {
        QVERIFY(loadFrom(path(u"bad.txt"_s), hex("61 FF")));
        m_doc->S_RecordChange(m_doc->text() + u"b"_s);
        // The stand-in for the bad byte is no code page 932 character, so that is still asked.
        m_prompt.answerMessage(MsgAnswer::Yes);
        QCOMPARE(m_doc->F_SaveFile(nullptr, path(u"copy.txt"_s)), TextDocument::SaveResult::Saved);
        QCOMPARE(m_prompt.records().size(), 1);
        QVERIFY(m_prompt.last().text.contains(u"Shift_JIS"_s));
        QVERIFY(!m_doc->damaged());
    }

    void textCodePage932CannotHold_data()
    {
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QByteArray>("onDisk");
        // Yes switches the document to UTF-8 and saves it with CR LF ends. No leaves the file
        // unwritten and the encoding as it was.
        QTest::newRow("Yes: saved as UTF-8") << MsgAnswer::Yes << u"a😀\r\nb"_s.toUtf8();
        QTest::newRow("No: nothing written") << MsgAnswer::No << QByteArray("<unreadable>");
    }
    void textCodePage932CannotHold()
    {
        QFETCH(MsgAnswer, answer);
        QFETCH(QByteArray, onDisk);
        const QString file = path(u"emoji.txt"_s);
        // Removed first, so the check shows whether this save created the file.
        QFile::remove(file);
        m_doc->S_RecordChange(u"a😀\nb"_s);
        m_prompt.answerMessage(answer);
        const auto result = m_doc->F_SaveFile(nullptr, file);
        QCOMPARE(result, answer == MsgAnswer::Yes ? TextDocument::SaveResult::Saved : TextDocument::SaveResult::Cancelled);
        QCOMPARE(m_prompt.records().size(), 1);
        // The message quotes the character that cannot be saved.
        QVERIFY(m_prompt.last().text.startsWith(u"「😀」は Shift_JIS で保存できない文字です。"_s));
        QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNo);
        QCOMPARE(contents(file), onDisk);
        QCOMPARE(m_doc->encoding(), answer == MsgAnswer::Yes ? TextEncoding::Utf8 : TextEncoding::Cp932);
        QCOMPARE(m_doc->changed(), answer != MsgAnswer::Yes);
    }

    void readOnlyFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("readOnly");
        // Only a missing write bit makes a file read-only. Execute bits make no difference.
        QTest::newRow("writable") << 0644 << false;
        QTest::newRow("owner may write") << 0600 << false;
        QTest::newRow("no write bit") << 0444 << true;
        QTest::newRow("executable, no write bit") << 0555 << true;
    }
    void readOnlyFile()
    {
        QFETCH(int, mode);
        QFETCH(bool, readOnly);
        const QString file = path(u"mode.txt"_s);
        // Restores write permission in case an earlier row failed before resetting it, so put can
        // overwrite the file.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(put(file, "x"));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
        QVERIFY(load(file));
        QCOMPARE(m_doc->readOnly(), readOnly);
        ::chmod(QFile::encodeName(file).constData(), 0644);

        // Saved under another name, the document is the new, writable file.
        if (readOnly) {
            QCOMPARE(m_doc->F_SaveFile(nullptr, path(u"mine.txt"_s)), TextDocument::SaveResult::Saved);
            QVERIFY(!m_doc->readOnly());
        }
    }

    void readRefused_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("message");
        // 65,536 bytes is the largest size read. One more byte is refused, and a missing file gets
        // a message naming its path.
        QTest::newRow("65,536 bytes are read") << qsizetype(65536) << QString();
        QTest::newRow("65,537 bytes are refused") << qsizetype(65537) << u"ファイルサイズが大きすぎます\r\n"_s;
        QTest::newRow("missing") << qsizetype(-1) << u"{file}が見つかりません"_s;
    }
    void readRefused()
    {
        QFETCH(qsizetype, size);
        QFETCH(QString, message);
        const QString file = path(u"size.txt"_s);
        QFile::remove(file);
        if (size >= 0)
            QVERIFY(put(file, QByteArray(size, 'a')));
        // Edited before the read, so the checks below show a refused read keeps the current text
        // and its changed state.
        m_doc->S_RecordChange(u"mine"_s);
        const auto read = m_doc->F_Read(nullptr, file);
        QCOMPARE(read.has_value(), message.isEmpty());
        if (!message.isEmpty()) {
            // The placeholder is replaced by the full path used in the message.
            QCOMPARE(m_prompt.last().text, message.replace(u"{file}"_s, file));
            QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        }
        QCOMPARE(m_doc->text(), u"mine"_s);
        QVERIFY(m_doc->changed());
    }

    // The 64 KB question counts the bytes the text takes in its file.
    void sizeLimit_data()
    {
        QTest::addColumn<QByteArray>("file");   // what the document was loaded from ("" = new)
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("bytes");
        const QString a = u"a"_s;
        const QString kanji = u"漢"_s;
        QTest::newRow("65,535 ASCII") << QByteArray() << a.repeated(65535) << qsizetype(65535);
        QTest::newRow("65,536 ASCII") << QByteArray() << a.repeated(65536) << qsizetype(65536);
        // 32,768 characters of 2 bytes make exactly 65,536.
        QTest::newRow("two-byte characters") << QByteArray() << kanji.repeated(32768) << qsizetype(65536);
        QTest::newRow("one byte short") << QByteArray() << kanji.repeated(32767) + a << qsizetype(65535);
        // A new document writes CR LF: 21,846 lines of one character plus 2 bytes make 65,538.
        QTest::newRow("line breaks are CR LF") << QByteArray() << u"a\n"_s.repeated(21846) << qsizetype(65538);
        // A file read with LF keeps LF: 21,846 lines × 2 bytes = 43,692.
        QTest::newRow("LF file") << QByteArray("x\n") << u"a\n"_s.repeated(21846) << qsizetype(43692);
        // A file read as UTF-8 counts 3 bytes per kanji: 21,845 × 3 = 65,535. With the byte-order
        // mark, its 3 bytes make 65,538.
        QTest::newRow("UTF-8 file") << u"é"_s.toUtf8() << kanji.repeated(21845) << qsizetype(65535);
        QTest::newRow("UTF-8 file with mark") << hex("EF BB BF 61") << kanji.repeated(21845) << qsizetype(65538);
    }
    void sizeLimit()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(qsizetype, bytes);
        if (!file.isEmpty())
            QVERIFY(loadFrom(path(u"limit.txt"_s), file));
        m_doc->S_RecordChange(text);
        QCOMPARE(m_doc->F_DiskBytes(), bytes);

        // The question comes at 65,536 bytes and above, so exactly 64 KB already asks.
        const bool over = bytes >= 65536;
        if (over)
            m_prompt.answerMessage(MsgAnswer::No);
        // The given words start the question. Answering No makes the check return false, and Yes
        // makes it return true.
        QCOMPARE(m_doc->F_CheckSizeLimit(nullptr, u"改行後の"_s), !over);
        QCOMPARE(m_prompt.records().size(), over ? 1 : 0);
        if (over) {
            QCOMPARE(m_prompt.last().text, u"改行後のファイルサイズが最大値64KBを越えるかもしれません。\r\n"
                                           u"それでもよいですか？\r\n(オバーした部分の文字列が消去されます)"_s);
            QCOMPARE(m_prompt.last().buttons, MsgButtons::YesNo);
            m_prompt.answerMessage(MsgAnswer::Yes);
            QVERIFY(m_doc->F_CheckSizeLimit(nullptr, u"改行後の"_s));
        }
    }
};

// Runs under a QCoreApplication; the document needs no widgets.
QTEST_GUILESS_MAIN(tst_TextDocument)
#include "tst_TextDocument.moc"
