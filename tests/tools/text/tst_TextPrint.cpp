/*
 * Exercises the text window's print command end to end. Each test fills the active editor, queues
 * an answer to the confirmation prompt, calls S_Print, and reads the resulting PDF back through
 * the external pdftotext tool. initTestCase must run first: it points HOME, HAKONIWA_HOME and
 * HAKONIWA_PRINT_TO at a temporary directory and builds the SharedServices from the scripted
 * prompt, recording shell and manual clock. init deletes the previous PDF and opens a fresh
 * window, so a test that expects nothing printed can check that the file is absent. Page counts
 * come from the form feeds in the extracted text.
 */
#include "common/SharedServices.h"
#include "platform/AppStartup.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tools/text/frmText.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Printing goes into the PDF named by HAKONIWA_PRINT_TO; pdftotext reads back what was printed.
class tst_TextPrint : public QObject {
    Q_OBJECT
private:
    // Serves as the home directory and holds print.pdf; it is removed when the test object is
    // destroyed.
    QTemporaryDir m_home;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;
    std::unique_ptr<SharedServices> m_services;
    // Becomes null if the window is deleted; cleanup deletes it after each test.
    QPointer<frmText> m_window;
    QString m_pdf;

    // The text of the PDF's pages `first` to `last` (0: to the end).
    QString pdfText(int first = 1, int last = 0) const
    {
        // "-f" and "-l" limit the pages extracted. The trailing "-" sends the text to standard
        // output, which is read back below.
        QStringList args{u"-f"_s, QString::number(first)};
        if (last > 0)
            args << u"-l"_s << QString::number(last);
        args << m_pdf << u"-"_s;
        QProcess pdftotext;
        pdftotext.start(u"pdftotext"_s, args);
        // A timeout after 20 seconds or a nonzero exit returns a marker string, so the contains()
        // checks fail and QVERIFY2 prints the marker.
        if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0)
            return u"<pdftotext failed>"_s;
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    int pageCount() const
    {
        const QString text = pdfText();
        // pdftotext ends every page with a form feed, so a two-page PDF yields 2. A failed run
        // yields 0.
        return int(text.count(u'\f'));
    }
    void print(const QString& text)
    {
        m_window->activeEditor()->setPlainText(text);
        // The answer is queued before S_Print because the window asks for confirmation before
        // printing, and Ok lets printing go ahead.
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Print();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test in the class.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        AppStartup::installFontSubstitutions();
        m_pdf = m_home.path() + u"/print.pdf"_s;
        // Set before any window exists, so every print in this class goes to m_pdf.
        qputenv("HAKONIWA_PRINT_TO", m_pdf.toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock});
    }
    void init()
    {
        // Removing the file keeps one test's output from satisfying the next test's checks.
        QFile::remove(m_pdf);
        m_prompt.clear();
        m_window = new frmText(*m_services);
    }
    void cleanup()
    {
        delete m_window;
    }

    void printsHeadingAndLines()
    {
        print(u"一行目の文章です\nsecond line\n\n四行目"_s);
        // Exactly one prompt, the OK/Cancel confirmation; a successful print shows no further
        // message.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, u"現在の内容を印刷します。"_s);
        QCOMPARE(m_prompt.last().buttons, MsgButtons::OkCancel);
        const QString text = pdfText();
        // The heading is the untitled document's caption.
        QVERIFY2(text.contains(u"無題.txt"_s), qPrintable(text));
        QVERIFY2(text.contains(u"一行目の文章です"_s), qPrintable(text));
        QVERIFY(text.contains(u"second line"_s));
        QVERIFY(text.contains(u"四行目"_s));
        QCOMPARE(pageCount(), 1);
    }

    void longLinesWrapAtTheFontSize()
    {
        // 97 bytes a line at 9 pt: 48 two-byte characters, then the rest.
        print(u"漢"_s.repeated(50));
        // Empty parts are skipped so blank lines do not matter. With 97 bytes a line, 48 two-byte
        // characters (96 bytes) fit and a 49th (98) would not, leaving 2 of the 50 for the next
        // line.
        const QStringList lines = pdfText().split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines.contains(u"漢"_s.repeated(48)));
        QVERIFY(lines.contains(u"漢漢"_s));
    }

    void manyLinesTakeMorePagesHeadingOnlyOnTheFirst()
    {
        QStringList lines;
        // 150 lines are more than two pages hold, so at least three pages are expected.
        for (int i = 1; i <= 150; ++i)
            lines.append(u"line %1"_s.arg(i));
        print(lines.join(u'\n'));
        const int pages = pageCount();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QVERIFY(pdfText(1, 1).contains(u"無題.txt"_s));
        // The heading appears on the first page only.
        QVERIFY(!pdfText(2, 2).contains(u"無題.txt"_s));
        QVERIFY(pdfText(pages, pages).contains(u"line 150"_s));
        // The last page holds the final line, not an empty trailing page.
        QVERIFY(!pdfText(pages, pages).trimmed().isEmpty());
    }

    void selectionOnly()
    {
        m_window->activeEditor()->setPlainText(u"前の部分\n選んだ部分\n後の部分"_s);
        QTextCursor cursor = m_window->activeEditor()->textCursor();
        // Position 5 is past the 4 characters of the first line and its line break; five more
        // characters reach 10, selecting exactly the middle line.
        cursor.setPosition(5);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
        m_window->activeEditor()->setTextCursor(cursor);
        // With this action checked, S_Print prints only the selection.
        m_window->findChild<QAction*>(u"mnuFilePrintSel"_s)->setChecked(true);
        m_prompt.answerMessage(MsgAnswer::Ok);
        m_window->S_Print();
        const QString text = pdfText();
        QVERIFY2(text.contains(u"選んだ部分"_s), qPrintable(text));
        QVERIFY(!text.contains(u"前の部分"_s));
        QVERIFY(!text.contains(u"後の部分"_s));
    }

    void nothingPrinted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::addColumn<QString>("message");
        // The blank row mixes ordinary spaces, a line break and an ideographic space. The empty
        // and blank rows expect the nothing-to-print message; the cancelled row expects only the
        // confirmation.
        QTest::newRow("blanks only") << u"  \n　 "_s << MsgAnswer::Ok << u"印刷する内容がありません！"_s;
        QTest::newRow("empty") << QString() << MsgAnswer::Ok << u"印刷する内容がありません！"_s;
        QTest::newRow("cancelled") << u"text"_s << MsgAnswer::Cancel << u"現在の内容を印刷します。"_s;
    }
    void nothingPrinted()
    {
        QFETCH(QString, text);
        QFETCH(MsgAnswer, answer);
        QFETCH(QString, message);
        m_window->activeEditor()->setPlainText(text);
        m_prompt.answerMessage(answer);
        m_window->S_Print();
        // In every row the only prompt is the one compared, and no PDF is written.
        QCOMPARE(m_prompt.records().size(), 1);
        QCOMPARE(m_prompt.last().text, message);
        QVERIFY(!QFile::exists(m_pdf));
    }
};

QTEST_MAIN(tst_TextPrint)
#include "tst_TextPrint.moc"
