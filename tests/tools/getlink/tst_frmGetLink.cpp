/*
 * Drives the link extractor window through its widgets, found by object name. A scripted prompt, a
 * recording shell and a fixed manual clock stand in for the platform. The shared services are
 * built once over a temporary home folder. Each test gets a fresh shown window in init, which
 * cleanup closes and deletes, and the prompt and shell records are cleared first so that last()
 * and records() see only that test. The tests cover extraction and its options, stopping, numbered
 * names, file open and save, the clear buttons, help, and opening the window from the hub's tool
 * grid.
 */
#include "common/SharedServices.h"
#include "hub/ToolRegistry.h"
#include "hub/frmMain.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/getlink/frmGetLink.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_frmGetLink : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    // Every caption that carries the date is built from this fixed time, so the title can be
    // compared exactly.
    ManualClock m_clock{QDateTime(QDate(2004, 3, 9), QTime(9, 5, 1))};
    std::unique_ptr<SharedServices> m_services;
    QPointer<frmGetLink> m_window;

    // Looks a widget up by object name. QVERIFY returns on failure and so needs a function
    // returning void; wrapping it in a lambda records the failure while the lookup result,
    // possibly null, is still returned.
    template <typename T> T* child(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        [&] { QVERIFY2(found, qPrintable(name)); }();
        return found;
    }
    QPlainTextEdit* source() const { return child<QPlainTextEdit>(u"txtSource"_s); }
    QPlainTextEdit* result() const { return child<QPlainTextEdit>(u"txtResult"_s); }
    QString file(const QString& name) const { return m_home.path() + u'/' + name; }
    // True only when the file opens and every byte is written.
    bool put(const QString& name, const QByteArray& bytes) const
    {
        QFile out(file(name));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }
    // The spy is made before S_Extract so that a run that ends at once is still caught. If nothing
    // arrives within 20 seconds, Idle is returned, which no finished run reports. Otherwise it
    // returns the signal's first argument.
    LinkExtractor::State extract()
    {
        QSignalSpy ended(m_window.data(), &frmGetLink::extractionEnded);
        m_window->S_Extract();
        if (ended.isEmpty() && !ended.wait(20000))
            return LinkExtractor::State::Idle;
        return ended.first().first().value<LinkExtractor::State>();
    }
    void setNumbering(const QString& name, const QString& start, const QString& end)
    {
        child<QLineEdit>(u"txtNumber"_s)->setText(name);
        child<QLineEdit>(u"txtStart"_s)->setText(start);
        child<QLineEdit>(u"txtEnd"_s)->setText(end);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both variables point into the temporary folder, so whatever the code reads from them
        // lands there and not in a real home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        // The services are created once and shared by every window the tests open.
        const Platform platform{&m_prompt, &m_shell, &m_clock};
        m_services = std::make_unique<SharedServices>(platform, m_home.path());
    }
    void init()
    {
        m_prompt.clear();
        m_shell.clear();
        m_window = new frmGetLink(*m_services);
        m_window->show();
    }
    void cleanup()
    {
        // The QPointer turns null if the window deleted itself on close, so the delete that
        // follows is then harmless.
        if (m_window)
            m_window->close();
        delete m_window;
    }

    void startsAsLoaded()
    {
        QCOMPARE(m_window->windowTitle(), u"あみひろい  2004/03/09(火)"_s);
        // The page-dropping checkbox and the .com menu item both start checked, while the prefix
        // starts off with its box disabled.
        QVERIFY(child<QCheckBox>(u"chkHtml"_s)->isChecked());
        QVERIFY(child<QAction>(u"mnuCom"_s)->isChecked());
        QVERIFY(!child<QCheckBox>(u"chkPrefix"_s)->isChecked());
        QVERIFY(!child<QLineEdit>(u"txtPrefix"_s)->isEnabled());
        QCOMPARE(child<QLineEdit>(u"txtPrefix"_s)->text(), u"http://www."_s);
        QCOMPARE(child<QLineEdit>(u"txtStart"_s)->text(), u"0"_s);
        QCOMPARE(child<QLineEdit>(u"txtEnd"_s)->text(), u"10"_s);
        QVERIFY(child<QRadioButton>(u"optTarget(0)"_s)->isChecked());
        QVERIFY(child<QRadioButton>(u"optForm(0)"_s)->isChecked());
    }

    void optionsStayInStepAndChangeTheResult()
    {
        // With the default options, "a.html" is dropped, the "../" is resolved and "target=_blank"
        // after the quoted value is ignored. The widget shows \n where the extractor writes \r\n.
        source()->setPlainText(u"<a href=\"a.html\">a</a>\n<a href=\"http://x.jp/f/../b.zip\" target=_blank>b</a>"_s);
        QCOMPARE(extract(), LinkExtractor::State::Done);
        QCOMPARE(result()->toPlainText(), u"http://x.jp/b.zip\n"_s);
        // Triggering the menu item must also clear the checkbox, because the two show one option.
        child<QAction>(u"mnuHtml"_s)->trigger();
        QVERIFY(!child<QCheckBox>(u"chkHtml"_s)->isChecked());
        child<QCheckBox>(u"chkPrefix"_s)->click();
        QVERIFY(child<QLineEdit>(u"txtPrefix"_s)->isEnabled());
        child<QLineEdit>(u"txtPrefix"_s)->setText(u"http://y.jp/"_s);
        QCOMPARE(extract(), LinkExtractor::State::Done);
        // Once pages are kept, the prefix goes in front of every link, even one that is already a
        // full address.
        QCOMPARE(result()->toPlainText(), u"http://y.jp/a.html\nhttp://y.jp/http://x.jp/b.zip\n"_s);
        QVERIFY(source()->isEnabled());
        QVERIFY(child<QPushButton>(u"cmdGet"_s)->isEnabled());
        // After a run, the title returns to the load-time caption and no message has been shown.
        QCOMPARE(m_window->windowTitle(), m_window->loadCaption());
        QVERIFY(m_prompt.records().isEmpty());
    }

    void nothingFoundIsReported()
    {
        // A folder link yields nothing, which is reported as an information message.
        source()->setPlainText(u"<a href=\"dir/\">d</a>"_s);
        extract();
        QCOMPARE(m_prompt.last().text, u"抽出できるリンクはありませんでした。"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        // A blank source does nothing at all.
        m_prompt.clear();
        source()->setPlainText(u"   "_s);
        m_window->S_Extract();
        // A source of only blanks never starts a run and shows no message.
        QVERIFY(!m_window->isExtracting());
        QVERIFY(m_prompt.records().isEmpty());
    }

    void fullResultStopsWithAWarningAndKeepsTheLinks()
    {
        QString html;
        for (int i = 0; i < 3000; ++i)
            html += u"<a href=\"http://example.org/files/archive%1.zip\">x</a>\n"_s.arg(i);
        source()->setPlainText(html);
        // 3000 links overflow the result, so the run ends in Full with a warning. The links found
        // so far stay in the result box.
        QCOMPARE(extract(), LinkExtractor::State::Full);
        QCOMPARE(m_prompt.last().text, u"抽出先のファイルサイズが最大値64KBを越えたので中断しました。"_s);
        QVERIFY(result()->toPlainText().startsWith(u"http://example.org/files/archive0.zip\n"_s));
        QVERIFY(source()->isEnabled());
    }

    void escapeStopsAndKeepsWhatWasFound()
    {
        QString html;
        for (int i = 0; i < 2000; ++i)
            html += u"<a href=\"f%1.zip\">x</a>"_s.arg(i);
        source()->setPlainText(html);
        m_window->activateWindow();
        // The window must be active for the Escape key to reach it.
        QVERIFY(QTest::qWaitForWindowActive(m_window.data()));
        QSignalSpy ended(m_window.data(), &frmGetLink::extractionEnded);
        m_window->S_Extract();
        QVERIFY(m_window->isExtracting());
        // During a run, the source box and the open button are disabled.
        QVERIFY(!source()->isEnabled());
        QVERIFY(!child<QPushButton>(u"cmdOpen"_s)->isEnabled());
        // Escape goes to the focused widget, or to the window if none has focus.
        QTest::keyClick(m_window->focusWidget() ? m_window->focusWidget() : m_window.data(), Qt::Key_Escape);
        // The run may already have ended during the key click, so the wait is skipped when the
        // signal is already there.
        QVERIFY(ended.count() == 1 || ended.wait(5000));
        QCOMPARE(ended.first().first().value<LinkExtractor::State>(), LinkExtractor::State::Stopped);
        // All 2000 links would take 18890 characters (10×7 + 90×8 + 900×9 + 1000×10 with \n). Less
        // than 16000 shows the run stopped early.
        QVERIFY(result()->toPlainText().size() < 2000 * 8);
        QVERIFY(source()->isEnabled());
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("warning");
        QTest::newRow("zero-padded") << u"A.lzh"_s << u"8"_s << u"10"_s << 0 << 0 << u"A08.lzh\nA09.lzh\nA10.lzh\n"_s
                                     << QString();
        QTest::newRow("plain") << u"A.lzh"_s << u"8"_s << u"10"_s << 0 << 1 << u"A8.lzh\nA9.lzh\nA10.lzh\n"_s << QString();
        QTest::newRow("extension") << u"data.bin"_s << u"1"_s << u"3"_s << 1 << 0
                                   << u"data.001\ndata.002\ndata.003\n"_s << QString();
        QTest::newRow("end 0") << u"a.b"_s << u"0"_s << u"0"_s << 1 << 0 << u"a.000\n"_s << QString();
        QTest::newRow("start above end") << u"A.lzh"_s << u"11"_s << u"10"_s << 0 << 0 << u"old"_s
                                         << u"連続数の設定が不正です。"_s;
        QTest::newRow("no extension") << u"A"_s << u"1"_s << u"2"_s << 0 << 0 << QString()
                                      << u"ファイル名、または拡張子が入っていません。"_s;
        QTest::newRow("blank") << u" "_s << u"1"_s << u"2"_s << 0 << 0 << u"old"_s << u"テキストが空です"_s;
    }
    void numbers()
    {
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, target);
        QFETCH(int, form);
        QFETCH(QString, expected);
        QFETCH(QString, warning);
        // "old" marks whether numbering replaced the result. For start above end and a blank name
        // it survives, while a name without an extension leaves the box empty, so that refusal
        // comes after the result was cleared.
        result()->setPlainText(u"old"_s);
        setNumbering(name, start, end);
        m_window->S_SetTarget(target);
        // Choosing the extension target disables the form group, since the form matters only for
        // file names.
        QCOMPARE(child<QGroupBox>(u"fraForm"_s)->isEnabled(), target == 0);
        child<QRadioButton>(u"optForm(%1)"_s.arg(form))->click();
        // A confirmation is asked only when the name is not blank, so a Yes is queued just for
        // those rows.
        if (!name.trimmed().isEmpty())
            m_prompt.answerMessage(MsgAnswer::Yes);
        m_window->S_Number();
        QCOMPARE(result()->toPlainText(), expected);
        // The last message is either the confirmation or the row's warning, which is shown after
        // it.
        QCOMPARE(m_prompt.last().text, warning.isEmpty() ? u"実行すると抽出結果テキストがクリアされますがよろしいですか？"_s : warning);
        QCOMPARE(m_window->windowTitle(), m_window->loadCaption());
    }

    void numberingKeepsTheResultOnNo()
    {
        result()->setPlainText(u"old"_s);
        setNumbering(u"A.lzh"_s, u"1"_s, u"2"_s);
        // Answering No to the confirmation leaves the result untouched.
        m_prompt.answerMessage(MsgAnswer::No);
        m_window->S_Number();
        QCOMPARE(result()->toPlainText(), u"old"_s);
    }

    void prefixGetsItsSlashOnLeaving()
    {
        child<QCheckBox>(u"chkPrefix"_s)->click();
        QLineEdit* prefix = child<QLineEdit>(u"txtPrefix"_s);
        prefix->setText(u"http://a.jp"_s);
        QFocusEvent out(QEvent::FocusOut);
        // Losing focus appends the missing slash. The second focus-out checks that a slash already
        // present is not doubled.
        QCoreApplication::sendEvent(prefix, &out);
        QCOMPARE(prefix->text(), u"http://a.jp/"_s);
        QCoreApplication::sendEvent(prefix, &out);
        QCOMPARE(prefix->text(), u"http://a.jp/"_s);
    }

    void opensSavesAndRefuses()
    {
        // The file is written as raw bytes, which the window must decode when it opens the file.
        QVERIFY(put(u"page.txt"_s, QByteArray("<a href=\"\x89\xe6\x91\x9c.jpg\">x</a>\r\n")));
        m_prompt.answerFiles({file(u"page.txt"_s)});
        child<QAction>(u"mnuOpen"_s)->trigger();
        QCOMPARE(m_prompt.records().first().file.title, u"ファイルを開く"_s);
        // The decoded text appears with its \r\n shown as \n.
        QCOMPARE(source()->toPlainText(), u"<a href=\"画像.jpg\">x</a>\n"_s);
        extract();
        m_prompt.answerFiles({file(u"out.lst"_s)});
        m_window->S_Save();
        QCOMPARE(m_prompt.last().file.defaultExtension, u"lst"_s);
        QFile saved(file(u"out.lst"_s));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Saving writes the same bytes the file held, with each line break as \r\n.
        QCOMPARE(saved.readAll(), QByteArray("\x89\xe6\x91\x9c.jpg\r\n\r\n"));
        // Too large a file is refused with the reader's message and the source stays.
        QVERIFY(put(u"big.txt"_s, QByteArray(70000, 'a')));
        m_window->S_DropFiles({file(u"big.txt"_s)});
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(source()->toPlainText().startsWith(u"<a href"_s));
        // A failed write names why.
        m_prompt.answerFiles({file(u"page.txt/x.lst"_s)});
        m_window->S_Save();
        QVERIFY(m_prompt.last().text.startsWith(u"保存に失敗しました！\r\n"_s));
        result()->clear();
        // An empty result is refused before any file dialog.
        m_window->S_Save();
        QCOMPARE(m_prompt.last().text, u"保存するデータがありません。"_s);
    }

    void clearingAsksFirst_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("sourceLeft");
        QTest::addColumn<bool>("resultLeft");
        QTest::newRow("source") << 0 << MsgAnswer::Yes << u"抽出元をクリアしてもよいですか？"_s << false << true;
        QTest::newRow("result") << 1 << MsgAnswer::Yes << u"結果をクリアしてもよいですか？"_s << true << false;
        QTest::newRow("all") << 2 << MsgAnswer::Yes << u"全てをクリアしてもよいですか？"_s << false << false;
        QTest::newRow("all, no") << 2 << MsgAnswer::No << u"全てをクリアしてもよいですか？"_s << true << true;
    }
    void clearingAsksFirst()
    {
        QFETCH(int, kind);
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, question);
        QFETCH(bool, sourceLeft);
        QFETCH(bool, resultLeft);
        source()->setPlainText(u"s"_s);
        result()->setPlainText(u"r"_s);
        child<QLineEdit>(u"txtNumber"_s)->setText(u"n.x"_s);
        m_prompt.answerMessage(answer);
        // cmdClear(0), (1) and (2) clear the source, the result and everything. Only a Yes to
        // "everything" also empties the name box.
        child<QPushButton>(u"cmdClear(%1)"_s.arg(kind))->click();
        QCOMPARE(m_prompt.last().text, question);
        QCOMPARE(!source()->toPlainText().isEmpty(), sourceLeft);
        QCOMPARE(!result()->toPlainText().isEmpty(), resultLeft);
        QCOMPARE(child<QLineEdit>(u"txtNumber"_s)->text().isEmpty(), kind == 2 && answer == MsgAnswer::Yes);
    }

    void helpOpensItsSection()
    {
        // An empty Help file is enough for the help action to call the shell once with "[H]".
        QFile help(m_home.path() + u"/Help"_s);
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        child<QAction>(u"mnuHelp"_s)->trigger();
        QCOMPARE(m_shell.calls().size(), 1);
        QCOMPARE(m_shell.calls().first().arguments, QStringList{u"[H]"_s});
    }

    void hubOpensTheExtractorFromItsGrid()
    {
        frmMain hub(*m_services);
        S_RegisterToolWindows(hub);
        // Grid slot 9 of the hub opens this window, which the hub then finds by its class name.
        hub.S_GoTool(9);
        QWidget* tool = hub.toolWindow(u"frmGetLink"_s);
        QVERIFY(tool);
        QVERIFY(tool->isVisible());
        tool->close();
    }
};

QTEST_MAIN(tst_frmGetLink)
#include "tst_frmGetLink.moc"
