/*
 * Checks the numbered-name builder and its two small helpers. F_Make takes a Request holding the
 * source name, the start number, the end number, how many end digits were typed, whether the file
 * name or the extension is numbered, and a form. It returns either the joined names, each ending
 * in \r\n, or a refusal message with empty text. F_Percent computes progress toward the end
 * number, and F_ClampBoxText and F_Number turn the number box text into a clamped display and an
 * int.
 */
#include "common/clsString.h"
#include "tools/getlink/NumberedNames.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Target = NumberedNames::Target;
using Form = NumberedNames::Form;

class tst_NumberedNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makes_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<Target>("target");
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("refusal");

        // The pad width comes from the typed end text, not from the value. A two-digit end pads to
        // two, while the next rows show that one or three typed digits pad to three.
        QTest::newRow("zero-padded to two") << u"A.lzh"_s << 8 << u"10"_s << Target::FileName << Form::ZeroPadded
                                            << u"A08.lzh\r\nA09.lzh\r\nA10.lzh\r\n"_s << QString();
        QTest::newRow("plain") << u"A.lzh"_s << 8 << u"10"_s << Target::FileName << Form::Plain
                               << u"A8.lzh\r\nA9.lzh\r\nA10.lzh\r\n"_s << QString();
        QTest::newRow("one-digit end pads to three") << u"A.lzh"_s << 1 << u"2"_s << Target::FileName << Form::ZeroPadded
                                                     << u"A001.lzh\r\nA002.lzh\r\n"_s << QString();
        QTest::newRow("three-digit end") << u"A.lzh"_s << 99 << u"100"_s << Target::FileName << Form::ZeroPadded
                                         << u"A099.lzh\r\nA100.lzh\r\n"_s << QString();
        // Numbering the extension swaps it for a three-digit number whatever form is chosen, so
        // "bin" becomes "001" to "003".
        QTest::newRow("extension numbering ignores the form")
            << u"data.bin"_s << 1 << u"3"_s << Target::Extension << Form::Plain
            << u"data.001\r\ndata.002\r\ndata.003\r\n"_s << QString();
        // The number goes just before the last dot, so "a.b.c" becomes "a.b0.c".
        QTest::newRow("last dot splits") << u"a.b.c"_s << 0 << u"0"_s << Target::FileName << Form::Plain
                                         << u"a.b0.c\r\n"_s << QString();
        QTest::newRow("start equals end") << u"x.y"_s << 5 << u"5"_s << Target::FileName << Form::Plain << u"x5.y\r\n"_s
                                          << QString();
        // When start is above end, F_Make refuses and returns no text.
        QTest::newRow("start above end") << u"A.lzh"_s << 11 << u"10"_s << Target::FileName << Form::ZeroPadded
                                         << QString() << u"連続数の設定が不正です。"_s;
        QTest::newRow("no extension") << u"A"_s << 0 << u"1"_s << Target::FileName << Form::ZeroPadded << QString()
                                      << u"ファイル名、または拡張子が入っていません。"_s;
        // A name of only ".lzh" is refused the same way as a name without a dot.
        QTest::newRow("no name") << u".lzh"_s << 0 << u"1"_s << Target::FileName << Form::ZeroPadded << QString()
                                 << u"ファイル名、または拡張子が入っていません。"_s;
        // An extension of only a blank counts as missing when the extension is the target.
        QTest::newRow("blank extension") << u"A. "_s << 0 << u"1"_s << Target::Extension << Form::ZeroPadded << QString()
                                         << u"ファイル名、または拡張子が入っていません。"_s;
        QTest::newRow("blank source") << u"  "_s << 0 << u"1"_s << Target::FileName << Form::ZeroPadded << QString()
                                      << u"テキストが空です"_s;
    }
    void makes()
    {
        QFETCH(QString, source);
        QFETCH(int, start);
        QFETCH(QString, endText);
        QFETCH(Target, target);
        QFETCH(Form, form);
        QFETCH(QString, expected);
        QFETCH(QString, refusal);
        NumberedNames::Request request;
        request.source = source;
        request.start = start;
        // The end value and the typed length are taken separately, so a row can give "010" and
        // "10" the same end number but a different pad width.
        request.end = NumberedNames::F_Number(endText);
        request.endDigitsTyped = int(endText.size());
        request.target = target;
        request.form = form;
        // A default-constructed clsString is enough for every row here.
        const NumberedNames::Result result = NumberedNames::F_Make(clsString(), request);
        QCOMPARE(result.text, expected);
        QCOMPARE(result.refusal, refusal);
    }

    void percentNeverDividesByZero_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("percent");
        // An end of 0 gives 100 and never divides by it. The "rounded" row gives 33 for 1 of 3.
        QTest::newRow("end 0") << 0 << 0 << 100;
        QTest::newRow("half") << 5 << 10 << 50;
        QTest::newRow("rounded") << 1 << 3 << 33;
        QTest::newRow("done") << 999 << 999 << 100;
    }
    void percentNeverDividesByZero()
    {
        QFETCH(int, number);
        QFETCH(int, end);
        QFETCH(int, percent);
        QCOMPARE(NumberedNames::F_Percent(number, end), percent);
    }

    void numberBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clamped");
        QTest::addColumn<int>("number");
        QTest::newRow("empty") << QString() << QString() << 0;
        QTest::newRow("three digits") << u"123"_s << u"123"_s << 123;
        // The two helpers treat over-long text differently. The box text is replaced by "999",
        // while F_Number reads only the first three digits, 123.
        QTest::newRow("too long") << u"1234"_s << u"999"_s << 123;
        // Leading zeros stay in the box text but do not change the number, which is 7.
        QTest::newRow("padded") << u"007"_s << u"007"_s << 7;
    }
    void numberBoxes()
    {
        QFETCH(QString, text);
        QFETCH(QString, clamped);
        QFETCH(int, number);
        QCOMPARE(NumberedNames::F_ClampBoxText(text), clamped);
        QCOMPARE(NumberedNames::F_Number(text), number);
    }
};

QTEST_GUILESS_MAIN(tst_NumberedNames)
#include "tst_NumberedNames.moc"
