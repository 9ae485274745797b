/*
 * Checks BrickSession, BrickRecords, RankingText and StageEnd without any window. The cases cover
 * the launch word picking a mode, scores capped at 32767, the score line, the two hidden
 * double-click bonuses, number parsing, writing and reading back the records file, and the
 * stage-end captions, record messages and name registration. Files live in one QTemporaryDir that
 * lasts as long as the test object, so every path() call points into the same directory.
 */
#include "brickspin/BrickRecords.h"
#include "brickspin/BrickSession.h"
#include "brickspin/RankingText.h"
#include "brickspin/StageEnd.h"
#include "common/modINI.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_BrickScores : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Joins the name onto the temporary directory, which is removed when the test object is
    // destroyed.
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void launchWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("mode");  // -1 none, 0 normal, 1 test
        // "HKZEN" and "hk" both select normal mode and "xjump" selects test mode; an empty word, a
        // single letter or the letters in another order select nothing.
        QTest::newRow("hub's word") << u"HKZEN"_s << 0;
        QTest::newRow("two letters, lower case") << u"hk"_s << 0;
        QTest::newRow("test mode") << u"xjump"_s << 1;
        QTest::newRow("empty") << u""_s << -1;
        QTest::newRow("one letter") << u"H"_s << -1;
        QTest::newRow("other") << u"ZENHK"_s << -1;
    }
    void launchWord()
    {
        QFETCH(QString, word);
        const auto mode = BrickSession::F_ModeOfWord(word);
        // An empty optional is mapped to -1 to match the mode column.
        QTEST(mode ? int(*mode) : -1, "mode");
    }

    void scoresStopAt32767_data()
    {
        QTest::addColumn<QList<int>>("adds");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("best");
        QTest::newRow("plain") << QList<int>{1, 5, 1000} << 1006 << 1006;
        // 32000 + 767 lands exactly on 32767; in the next row, 32000 + 1000 is held at 32767 and a
        // further +1 does not move it.
        QTest::newRow("reaches the cap") << QList<int>{32000, 767} << 32767 << 32767;
        QTest::newRow("would pass it") << QList<int>{32000, 1000, 1} << 32767 << 32767;
        // The best shown is the larger of the stored 300 and the game's 20.
        QTest::newRow("below the stored best") << QList<int>{20} << 20 << 300;
    }
    void scoresStopAt32767()
    {
        QFETCH(QList<int>, adds);
        BrickRecords records;
        records.bestTotal = 300;
        BrickSession s(BrickSession::Mode::Normal, records);
        s.S_StartGame(1);
        for (int n : adds)
            s.AddScore(n);
        QTEST(s.gameScore(), "game");
        // The stage score equals the game score here because the game started at stage 1 and
        // nothing was cleared.
        QTEST(s.stageScore(), "game");
        QTEST(s.bestTotalShown(), "best");
        // The clear bonus is capped as well.
        s.S_AddClearBonus();
        QVERIFY(s.gameScore() <= BrickSession::kMaxScore);
    }

    void scoreLine()
    {
        BrickRecords records;
        records.bestTotal = 340;
        BrickSession s(BrickSession::Mode::Normal, records);
        s.S_StartGame(3);
        s.AddScore(12);
        // The score is padded to five digits and the stage to two; the stage best shows 12 because
        // none was stored for stage 3.
        QCOMPARE(s.F_ScoreLine(), u"得点 ： 00012　03面最高得点 ： 00012　過去最高得点 ： 00340"_s);
    }

    void secretDoubleClicks()
    {
        BrickSession s(BrickSession::Mode::Normal, BrickRecords{});
        QCOMPARE(s.F_SecretDoubleClick(), u"裏技成功！\r\n最初からボールが３つになります。"_s);
        QVERIFY(s.bonusBalls() && !s.bonusLongRacket());
        QCOMPARE(s.F_SecretDoubleClick(), u"裏技成功！\r\n最初からバーの長さがアップします。"_s);
        // A third double click returns an empty message and leaves both bonuses on.
        QCOMPARE(s.F_SecretDoubleClick(), QString());
        QVERIFY(s.bonusBalls() && s.bonusLongRacket());
    }

    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");  // -99999: no value
        QTest::newRow("plain") << u"120"_s << 120;
        QTest::newRow("leading number") << u"12abc"_s << 12;
        QTest::newRow("not a number") << u"abc"_s << 0;
        // Halves round to even, so 2.5 gives 2 and 3.5 gives 4; text that is not a number gives 0,
        // while 40000, out of qint16 range, gives no value.
        QTest::newRow("half to even down") << u"2.5"_s << 2;
        QTest::newRow("half to even up") << u"3.5"_s << 4;
        QTest::newRow("negative") << u"-7"_s << -7;
        QTest::newRow("too large") << u"40000"_s << -99999;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        const auto v = BrickRecords::F_ParseNumber(text);
        QTEST(v ? int(*v) : -99999, "value");
    }

    void recordsMissingFileGivesDefaults()
    {
        // A missing file gives zeros, the default name for every stage, and a ranking text that
        // still lists all ten stages.
        const BrickRecords r = BrickRecords::F_Read(path("none.ini"));
        QCOMPARE(r.maxStage, 0);
        QCOMPARE(r.bestTotal, qint16(0));
        QCOMPARE(r.stageName[9], u"該当者なし"_s);
        QVERIFY(RankingText::F_Text(r).contains(u"10面　000000点  該当者なし\r\n"_s));
    }

    void recordsReadBack()
    {
        // Nested directories that do not exist yet, which F_Write has to create.
        const QString file = path("sub/dir/BRKSPN.ini");
        BrickRecords r;
        r.bestTotal = 1234;
        r.bestTotalName = u"たろう"_s;
        r.stageBest[1] = 456;
        r.stageName[1] = u"はなこ"_s;
        QString error;
        QVERIFY2(r.F_Write(file, 3, &error), qPrintable(error));
        const BrickRecords back = BrickRecords::F_Read(file);
        QCOMPARE(back.maxStage, 3);
        QCOMPARE(back.bestTotal, qint16(1234));
        QCOMPARE(back.bestTotalName, u"たろう"_s);
        QCOMPARE(back.stageBest[1], qint16(456));
        QCOMPARE(back.stageName[0], u"該当者なし"_s);
        // Only the first 30 characters of the header and first line are compared.
        QCOMPARE(RankingText::F_Text(back).left(30), u"各ステージ最高得点\r\n\r\n01面　000000点  該当者なし\r\n"_s.left(30));
        QVERIFY(RankingText::F_Text(back).endsWith(u"02面　000456点  はなこ\r\n"_s + u"03面　000000点  該当者なし\r\n"_s
                                                   + u"04面　000000点  該当者なし\r\n05面　000000点  該当者なし\r\n"_s
                                                   + u"06面　000000点  該当者なし\r\n07面　000000点  該当者なし\r\n"_s
                                                   + u"08面　000000点  該当者なし\r\n09面　000000点  該当者なし\r\n"_s
                                                   + u"10面　000000点  該当者なし\r\n合計　001234点  たろう\r\n"_s));
        // A stage reached is never lowered, and stages past the last count as the last.
        QVERIFY(back.F_Write(file, 2, &error));
        QCOMPARE(BrickRecords::F_Read(file).maxStage, 3);
        // Writing MAXSTAGE as 11 straight through modINI shows that reading clamps it to 10.
        QVERIFY(modINI::F_WriteIni(BrickRecords::kSection, u"MAXSTAGE"_s, u"11"_s, file));
        QCOMPARE(BrickRecords::F_Read(file).maxStage, 10);
    }

    void writeFailureIsReported()
    {
        // A plain file where a directory is expected, so writing beneath it fails and F_Write must
        // return false with an error message.
        QFile blocker(path("plainfile"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!BrickRecords{}.F_Write(path("plainfile/BRKSPN.ini"), 1, &error));
        QVERIFY(!error.isEmpty());
    }

    void stageEnd_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("miss");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("storedStage");
        QTest::addColumn<int>("storedTotal");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("message");
        QTest::newRow("cleared, stage record")
            << 3 << false << 50 << 200 << 9000 << u"Stage 3 Clear !"_s << u"次の面へ(&N)"_s << u"面の最大得点を更新しました！"_s;
        QTest::newRow("missed, nothing beaten")
            << 3 << true << 50 << 200 << 9000 << u"Game Over !"_s << u"終了"_s << QString();
        QTest::newRow("missed, only the total")
            << 2 << true << 150 << 200 << 100 << u"Game Over !"_s << u"終了"_s << u"合計最大得点を更新しました！"_s;
        QTest::newRow("last stage")
            << 10 << false << 0 << 5000 << 9000 << u"All Stage Clear !"_s << u"終了"_s << QString();
    }
    void stageEnd()
    {
        QFETCH(int, stage);
        QFETCH(bool, miss);
        QFETCH(int, points);
        QFETCH(int, storedStage);
        QFETCH(int, storedTotal);
        QFETCH(QString, message);
        BrickRecords records;
        records.stageBest[static_cast<size_t>(stage - 1)] = static_cast<qint16>(storedStage);
        records.bestTotal = static_cast<qint16>(storedTotal);
        BrickSession s(BrickSession::Mode::Normal, records);
        s.S_StartGame(stage);
        s.AddScore(points);
        // A pending bonus is set before StageEnd; the check below shows that StageEnd switches it
        // off.
        s.F_SecretDoubleClick();
        StageEnd end(s, miss);
        QTEST(end.F_Caption(), "caption");
        QTEST(end.F_NextText(), "next");
        QCOMPARE(end.F_RecordMessage(), message);
        // A name is asked for exactly when there is a record message to show.
        QCOMPARE(end.F_NeedsName(), !message.isEmpty());
        QVERIFY(!s.bonusBalls());
        QCOMPARE(s.gameScore(), points + (miss ? 0 : stage * 100));
    }

    void registeringOnlyTheTotalKeepsTheStageBest()
    {
        BrickRecords records;
        records.stageBest[1] = 200;
        records.stageName[1] = u"まえ"_s;
        records.bestTotal = 100;
        BrickSession s(BrickSession::Mode::Normal, records);
        s.S_StartGame(2);
        s.AddScore(150);
        StageEnd end(s, true);
        // A name of only spaces is refused; the accepted name then replaces only the total,
        // because 150 does not beat the stage's 200.
        QVERIFY(!end.F_Register(u"  "_s));
        QVERIFY(end.F_Register(u"じろう"_s));
        QCOMPARE(s.records().stageBest[1], qint16(200));
        QCOMPARE(s.records().stageName[1], u"まえ"_s);
        QCOMPARE(s.records().bestTotal, qint16(150));
        QCOMPARE(s.records().bestTotalName, u"じろう"_s);
    }

    void nextStageRecordsReachOnlyAfterAClear_data()
    {
        QTest::addColumn<bool>("miss");
        QTest::addColumn<int>("maxStage");
        QTest::newRow("cleared stage 1") << false << 2;
        QTest::newRow("missed stage 1") << true << 0;
    }
    void nextStageRecordsReachOnlyAfterAClear()
    {
        QFETCH(bool, miss);
        // Each row uses its own file, so a missing file gives default records and the rows share
        // no state.
        const QString file = path(miss ? "miss.ini" : "clear.ini");
        BrickSession s(BrickSession::Mode::Normal, BrickRecords::F_Read(file));
        s.S_StartGame(1);
        StageEnd end(s, miss);
        QString error;
        // F_Next moves the session to stage 2 after either outcome, but the reached stage is
        // stored as 2 only after a clear; after a miss it stays 0 in both the file and the
        // session.
        QVERIFY2(end.F_Next(file, &error), qPrintable(error));
        QCOMPARE(s.stage(), 2);
        QTEST(BrickRecords::F_Read(file).maxStage, "maxStage");
        QTEST(s.records().maxStage, "maxStage");
    }
};

QTEST_GUILESS_MAIN(tst_BrickScores)
#include "tst_BrickScores.moc"
