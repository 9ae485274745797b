/*
 * Reads the shipped help file once for all tests, keeps only the lines of the scheduler's section,
 * and checks them against the messages the scheduler shows and against a sentence-ending rule.
 */
#include "platform/Cp932.h"

#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

// The scheduler's section of the shipped help: every message the user can meet is explained
// there, and each line holds whole sentences, so no sentence is torn in two by a line break.
class tst_ScheduleHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void explainsMessage_data();
    void explainsMessage();
    void linesHoldWholeSentences();

private:
    QStringList m_lines;
};

void tst_ScheduleHelp::initTestCase()
{
    // HAKONIWA_BIN must name the folder holding HelpAll.txt; if the file cannot be opened, the
    // failure message shows the path tried.
    QFile file(qEnvironmentVariable("HAKONIWA_BIN") + u"/HelpAll.txt"_s);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // The help is stored in code page 932 with CRLF line ends, and a decoding failure stops the
    // test case here.
    const Cp932::Decoded help = Cp932::decode(file.readAll());
    QVERIFY(help.ok);
    const QStringList lines = help.text.split(u"\r\n"_s);
    // The section begins after a line that is exactly "[L]" and ends before the next line starting
    // with "[", or at the end of the file.
    const qsizetype start = lines.indexOf(u"[L]"_s);
    QVERIFY(start >= 0);
    for (qsizetype i = start + 1; i < lines.size() && !lines.at(i).startsWith(u'['); ++i)
        m_lines.append(lines.at(i));
    // Requiring more than 20 lines keeps an almost empty section from passing every check.
    QVERIFY(m_lines.size() > 20);
}

void tst_ScheduleHelp::explainsMessage_data()
{
    QTest::addColumn<QString>("message");
    // Some entries are only the fixed part of a message whose other part varies. The help must
    // contain each text exactly as listed, including the ○ placeholders.
    for (const QString& message :
         {u"はこにわ～から起動してね"_s, u"同日に設定できるスケジュールの数は８個までです！"_s,
          u"内容を正しく入力して下さい！"_s, u"内容に改行は入れられません！"_s, u"は保存できない文字です。"_s,
          u"内容が長すぎます！(半角511文字、全角255文字まで)"_s, u"繰り返し終了日を正しく入力して下さい！"_s,
          u"繰り返し終了日は○～○の間で入力して下さい！"_s, u"を削除します。"_s, u"本当に削除しても良いですか？"_s,
          u"予定を保存できませんでした。"_s, u"予定のファイルを作れませんでした。"_s,
          u"予定のファイルを読めませんでした。この月の予定は変更できません。"_s,
          u"読めなかった予定のファイルは上書きしません。この月の予定は変更できません。"_s,
          u"ファイル保存失敗！"_s, u"ヘルプファイルが見つかりません。"_s})
        QTest::newRow(qPrintable(message)) << message;
}

void tst_ScheduleHelp::explainsMessage()
{
    QFETCH(QString, message);
    // Joining with newlines means a message split across two help lines does not match.
    QVERIFY(m_lines.join(u'\n').contains(message));
}

void tst_ScheduleHelp::linesHoldWholeSentences()
{
    for (const QString& line : std::as_const(m_lines)) {
        // Empty lines and lines starting with ■ are exempt from the sentence-ending rule.
        if (line.isEmpty() || line.startsWith(u"■"_s))
            continue;
        QVERIFY2(line.endsWith(u'。') || line.endsWith(u'」'), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(tst_ScheduleHelp)
#include "tst_ScheduleHelp.moc"
