/*
 * Checks the join scripts that JoinScript builds from a target name and its list of piece names.
 * F_BatText makes COPY /B lines encoded in code page 932. F_BatRefusal gives the reason a .bat
 * cannot be made, and in that case F_BatText returns empty bytes. F_ShText makes a POSIX shell
 * script that joins the pieces into a temporary file and then renames it.
 */
#include "platform/Cp932.h"
#include "tools/split/JoinScript.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_JoinScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void batText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QString>("text");
        // The first line copies piece 1 to the target name. Each later line appends the next piece
        // to that target with +, so the file grows in piece order.
        QTest::newRow("three pieces") << u"movie.avi"_s
                                      << QStringList{u"movie.avi.001"_s, u"movie.avi.002"_s, u"movie.avi.003"_s}
                                      << u"COPY /B \"movie.avi.001\" \"movie.avi\"\r\n"
                                         u"COPY /B \"movie.avi\"+\"movie.avi.002\" \"movie.avi\"\r\n"
                                         u"COPY /B \"movie.avi\"+\"movie.avi.003\" \"movie.avi\"\r\n"_s;
        // The pieces may have a different stem from the target. Both names are quoted, so blanks
        // inside them are safe.
        QTest::newRow("extension dropped, blanks") << u"my movie.avi"_s
                                                   << QStringList{u"my movie.001"_s, u"my movie.002"_s}
                                                   << u"COPY /B \"my movie.001\" \"my movie.avi\"\r\n"
                                                      u"COPY /B \"my movie.avi\"+\"my movie.002\" \"my movie.avi\"\r\n"_s;
        // The command interpreter expands %NAME% even inside quotes.
        QTest::newRow("percent doubled") << u"100%.txt"_s << QStringList{u"100%.txt.001"_s, u"100%.txt.002"_s}
                                         << u"COPY /B \"100%%.txt.001\" \"100%%.txt\"\r\n"
                                            u"COPY /B \"100%%.txt\"+\"100%%.txt.002\" \"100%%.txt\"\r\n"_s;
        // Names the code page can hold are accepted, and the expected bytes come from encoding the
        // expected text with Cp932.
        QTest::newRow("Japanese in code page 932") << u"日本語～.txt"_s
                                                   << QStringList{u"日本語～.001"_s, u"日本語～.002"_s}
                                                   << u"COPY /B \"日本語～.001\" \"日本語～.txt\"\r\n"
                                                      u"COPY /B \"日本語～.txt\"+\"日本語～.002\" \"日本語～.txt\"\r\n"_s;
    }
    void batText()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, pieces);
        QFETCH(QString, text);
        // The refusal is checked first, because an accepted name must have an empty refusal.
        QCOMPARE(JoinScript::F_BatRefusal(name, pieces), QString());
        const QByteArray bytes = JoinScript::F_BatText(name, pieces);
        QCOMPARE(bytes, Cp932::encode(text).bytes);
        // Guards against a case where both sides encode to empty bytes and so compare equal.
        QVERIFY(!bytes.isEmpty());
    }

    void namesWindowsCannotTakeGetNoBat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reasonPart");
        const QString control = u"制御文字"_s;
        const QString windows = u"Windows で使えない文字"_s;
        // A double quote is reported as a control character. Inside a quoted COPY line it would
        // close the quotes and let & start commands.
        QTest::newRow("double quote") << u"a\" & del x & \".txt"_s << control;
        QTest::newRow("line feed") << u"a\nDEL x.txt"_s << control;
        QTest::newRow("carriage return") << u"a\rb.txt"_s << control;
        QTest::newRow("tab") << u"a\tb.txt"_s << control;
        for (const QString& c : {u"\\"_s, u":"_s, u"*"_s, u"?"_s, u"<"_s, u">"_s, u"|"_s})
            QTest::newRow(qPrintable(u"character "_s + c)) << u"a"_s + c + u"b.txt"_s << windows;
        // A character missing from code page 932 is named in the reason.
        QTest::newRow("not in code page 932") << u"sushi🍣.txt"_s << u"「🍣」が Shift_JIS にない文字"_s;
    }
    void namesWindowsCannotTakeGetNoBat()
    {
        QFETCH(QString, name);
        QFETCH(QString, reasonPart);
        const QStringList pieces{name + u".001"_s, name + u".002"_s};
        const QString refusal = JoinScript::F_BatRefusal(name, pieces);
        QVERIFY2(refusal.contains(reasonPart), qPrintable(refusal));
        // Every refusal names the .bat extension.
        QVERIFY(refusal.contains(u".bat"_s));
        QCOMPARE(JoinScript::F_BatText(name, pieces), QByteArray());
    }

    void shText()
    {
        // An apostrophe in the name checks the single-quote escaping.
        const QByteArray text = JoinScript::F_ShText(u"it's.avi"_s, {u"it's.avi.001"_s, u"it's.avi.002"_s});
        QCOMPARE(text,
                 u"#!/bin/sh\n"
                 u"# 分割ファイルをつないで元のファイルに戻します。\n"
                 u"cd \"$(dirname -- \"$0\")\" || exit 1\n"
                 u"tmp=./.join-$$.tmp\n"
                 u"trap 'rm -f -- \"$tmp\"' EXIT\n"
                 u"trap 'exit 1' HUP INT TERM\n"
                 u"cat -- \\\n"
                 u"  './it'\\''s.avi.001' \\\n"
                 u"  './it'\\''s.avi.002' \\\n"
                 u"  > \"$tmp\" && mv -f -- \"$tmp\" './it'\\''s.avi'\n"_s.toUtf8());
    }
};

// Only plain QObject tests run here, so no application object is created.
QTEST_APPLESS_MAIN(tst_JoinScript)
#include "tst_JoinScript.moc"
