/*
 * Tests JoinRun, the interactive layer over joining. run() takes the first piece, whether a chosen
 * folder is used, that folder, and a pane under which it shows a progress bar. It reports outcomes
 * and asks questions through ScriptedPrompt, which records every message and returns scripted
 * answers. Each test gets fresh pieces movie.avi.001 to .003 and a shown window holding the pane.
 */
#include "archive/JoinRun.h"
#include "archive/SplitSet.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

using TestFiles::put;
using TestFiles::contents;

}  // namespace

class tst_FileJoinerRun : public QObject {
    Q_OBJECT
private:
    ScriptedPrompt m_prompt;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWidget> m_window;
    QWidget* m_pane = nullptr;

    QString path(const QString& name) const { return m_dir->path() + u'/' + name; }

private Q_SLOTS:
    void init()
    {
        // The prompt lives as long as the test object, so its records and scripted answers are
        // reset for every test.
        m_prompt.clear();
        // Replacing the directory deletes the previous test's directory together with its files.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(put(path(u"movie.avi.001"_s), QByteArray(200000, 'a')));
        QVERIFY(put(path(u"movie.avi.002"_s), QByteArray(200000, 'b')));
        QVERIFY(put(path(u"movie.avi.003"_s), "end"));
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        // The 40-pixel bottom margin leaves room under the pane for the progress bar.
        layout->setContentsMargins(10, 10, 10, 40);
        m_pane = new QWidget(m_window.get());
        m_pane->setFixedSize(200, 100);
        layout->addWidget(m_pane);
        m_window->show();
    }

    void joinsBesideThePieces()
    {
        JoinRun run(m_prompt, m_window.get());
        QRect bar;
        // The bar exists only while the join runs, so its geometry is captured from a progress
        // signal.
        connect(&run, &JoinRun::progress, this, [&] {
            if (auto* b = m_window->findChild<QProgressBar*>())
                bar = b->geometry();
        });
        QVERIFY(run.run(path(u"movie.avi.001"_s), false, QString(), m_pane));
        QCOMPARE(m_prompt.last().text, u"結合しました。"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Information);
        QCOMPARE(contents(path(u"movie.avi"_s)), QByteArray(200000, 'a') + QByteArray(200000, 'b') + "end");
        // The bar lies 5 pixels below the pane, with the pane's width and a height of 10. bottom()
        // is the pane's last row, so a pane at y 10 with height 100 has bottom 109, and the bar
        // starts at 115.
        QCOMPARE(bar, QRect(m_pane->x(), m_pane->geometry().bottom() + 1 + 5, m_pane->width(), 10));
        QVERIFY(!m_window->findChild<QProgressBar*>());
        QVERIFY(QFile::exists(path(u"movie.avi.001"_s)));
    }

    void stopLeavesNothing()
    {
        JoinRun run(m_prompt, m_window.get());
        // Stops at the first progress report; afterwards only the three pieces remain, with no
        // output and no hidden temporary file.
        connect(&run, &JoinRun::progress, &run, &JoinRun::requestStop);
        QVERIFY(!run.run(path(u"movie.avi.001"_s), false, QString(), m_pane));
        QCOMPARE(m_prompt.last().text, u"結合を中止しました。"_s);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({u"movie.avi.001"_s, u"movie.avi.002"_s, u"movie.avi.003"_s}));
        QVERIFY(!m_window->findChild<QProgressBar*>());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("chosen folder missing") << u"movie.avi.001"_s << true << u"/nowhere/at/all"_s
                                               << u"指定フォルダが見つかりません。"_s;
        // A blank folder is reported the same way as a missing one.
        QTest::newRow("chosen folder empty") << u"movie.avi.001"_s << true << u"  "_s << u"指定フォルダが見つかりません。"_s;
        QTest::newRow("no piece 002") << u"other.001"_s << false << QString() << u"拡張子 002 のファイルがありません！"_s;
    }
    void refusals()
    {
        QFETCH(QString, piece);
        QFETCH(bool, chosen);
        QFETCH(QString, folder);
        // A lone other.001 lets the "no piece 002" row reach the missing-piece refusal.
        QVERIFY(put(path(u"other.001"_s), "x"));
        JoinRun run(m_prompt, m_window.get());
        QVERIFY(!run.run(path(piece), chosen, folder, m_pane));
        QTEST(m_prompt.last().text, "message");
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QVERIFY(!QFile::exists(path(u"movie.avi"_s)));
    }

    void questions_data()
    {
        QTest::addColumn<bool>("gap");
        QTest::addColumn<MsgAnswer>("answer");
        QTest::newRow("existing output kept") << false << MsgAnswer::No;
        QTest::newRow("existing output replaced") << false << MsgAnswer::Yes;
        QTest::newRow("gap declined") << true << MsgAnswer::No;
        QTest::newRow("gap accepted") << true << MsgAnswer::Yes;
    }
    void questions()
    {
        QFETCH(bool, gap);
        QFETCH(MsgAnswer, answer);
        const QString out = m_dir->path() + u"/out"_s;
        QVERIFY(QDir().mkpath(out));
        // Piece 005 after the missing 004 triggers the gap question; otherwise an existing output
        // in the chosen folder triggers the replace question.
        if (gap)
            QVERIFY(put(path(u"movie.avi.005"_s), "late"));
        else
            QVERIFY(put(out + u"/movie.avi"_s, "old"));
        m_prompt.answerMessage(answer);
        JoinRun run(m_prompt, m_window.get());
        // Spaces around the chosen folder are expected to be trimmed.
        const bool joined = run.run(path(u"movie.avi.001"_s), true, u" "_s + out + u" "_s, m_pane);
        QCOMPARE(m_prompt.records().first().text,
                 gap ? u"拡張子 004 のファイルがありません。\r\n005 以降の分割ファイルは結合されません。\r\nこのまま結合しますか？"_s
                     : u"結合後のファイルが存在します。\r\n削除しますか？"_s);
        QCOMPARE(joined, answer == MsgAnswer::Yes);
        const QByteArray joinedBytes = QByteArray(200000, 'a') + QByteArray(200000, 'b') + "end";
        // Yes joins in either case; No keeps the old output or, after a gap, writes nothing.
        if (answer == MsgAnswer::Yes)
            QCOMPARE(contents(out + u"/movie.avi"_s), joinedBytes);
        else if (!gap)
            QCOMPARE(contents(out + u"/movie.avi"_s), "old"_ba);
        else
            QVERIFY(!QFile::exists(out + u"/movie.avi"_s));
    }
};

// QTEST_MAIN provides the QApplication the widgets need.
QTEST_MAIN(tst_FileJoinerRun)
#include "tst_FileJoinerRun.moc"
