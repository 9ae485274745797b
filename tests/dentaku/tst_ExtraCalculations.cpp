/*
 * Checks the calculator's pure calculations without any window: `NumberText::F_Read` turning text
 * into a number, `AreaCalc::F_Calculate` turning six text fields into an area or volume, and the
 * `ExtraCalc` conversions and tests. Each check is a Qt data-driven pair. The `_data` slot adds
 * named rows, and the slot of the same name fetches one row at a time and compares every member of
 * the returned result. For both calculators a refusal shows up as an empty value or answer and a
 * filled-in message, never as a thrown error.
 */
#include "dentaku/AreaCalc.h"
#include "dentaku/ExtraCalc.h"
#include "dentaku/NumberText.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Op = ExtraCalc::Result (*)(const QString&);
// Each `ExtraCalc` operation takes the typed text and returns a `Result`. The pointer type must be
// declared as a metatype before `QTest::addColumn<Op>` can hold it in a column, so one table can
// drive every operation through the same slot.
Q_DECLARE_METATYPE(Op)

class tst_ExtraCalculations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows show the reader taking the longest number at the start of the text and giving 0
    // when there is none. Surplus characters are ignored rather than refused.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << u"12.5"_s << 12.5;
        QTest::newRow("leading part") << u"12abc"_s << 12.0;
        QTest::newRow("no number") << u"abc"_s << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("exponent") << u"1.5E+3"_s << 1500.0;
        // Reading stops at the second point, so "1.2.3" gives 1.2 and not 12.3 or 0.
        QTest::newRow("second point") << u"1.2.3"_s << 1.2;
        QTest::newRow("trailing point") << u"4."_s << 4.0;
        QTest::newRow("leading point") << u".5"_s << 0.5;
        // Leading blanks and a sign are accepted before the digits, and the trailing "x" is
        // dropped.
        QTest::newRow("sign and blanks") << u"  -7x"_s << -7.0;
        // An "E" with no digits after it is left out of the number instead of spoiling it.
        QTest::newRow("bare exponent") << u"3E"_s << 3.0;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(NumberText::F_Read(text), value);
    }

    // `shape` is an `AreaCalc` enumerator passed as an int. `missing` is the index of the field
    // that was refused, or -1. `after` is the field list as the calculation hands it back.
    void area_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("missing");
        QTest::addColumn<QStringList>("after");
        // Fields: 高さ, 底辺, 上辺, 縦, 横, 半径.
        QTest::newRow("triangle") << int(AreaCalc::Triangle) << QStringList{u"3"_s, u"4"_s}
                                  << u"6"_s << QString() << -1 << QStringList{u"3"_s, u"4"_s, {}, {}, {}, {}};
        // Accepted rows get the list back padded to six entries with empty strings, and untouched
        // fields stay empty. Worked values: the triangle gives 4 × 3 / 2 = 6, and the rectangle
        // gives 2 × 3.5 = 7.
        QTest::newRow("rectangle") << int(AreaCalc::Rectangle) << QStringList{{}, {}, {}, u"2"_s, u"3.5"_s}
                                   << u"7"_s << QString() << -1 << QStringList{{}, {}, {}, u"2"_s, u"3.5"_s, {}};
        // For the trapezoid, (3 + 5) × 2 / 2 = 8, with the height in field 0 and the two parallel
        // sides in fields 1 and 2.
        QTest::newRow("trapezoid") << int(AreaCalc::Trapezoid) << QStringList{u"2"_s, u"3"_s, u"5"_s}
                                   << u"8"_s << QString() << -1 << QStringList{u"2"_s, u"3"_s, u"5"_s, {}, {}, {}};
        // The expected 314 for radius 10 shows that pi is taken as 3.14: 3.14 × 10 × 10 = 314.
        QTest::newRow("circle") << int(AreaCalc::Circle) << QStringList{{}, {}, {}, {}, {}, u"10"_s}
                                << u"314"_s << QString() << -1 << QStringList{{}, {}, {}, {}, {}, u"10"_s};
        // The sphere is checked as a volume: 4 / 3 × 3.14 × 27 = 113.04.
        QTest::newRow("sphere") << int(AreaCalc::Sphere) << QStringList{{}, {}, {}, {}, {}, u"3"_s}
                                << u"113.04"_s << QString() << -1 << QStringList{{}, {}, {}, {}, {}, u"3"_s};
        // The prism's triangle uses 底辺 and 縦: 4 × 3 / 2 = 6, and the height 5 then gives 30.
        QTest::newRow("triangular prism") << int(AreaCalc::TriPrism) << QStringList{u"5"_s, u"4"_s, {}, u"3"_s}
                                          << u"30"_s << QString() << -1 << QStringList{u"5"_s, u"4"_s, {}, u"3"_s, {}, {}};
        QTest::newRow("box") << int(AreaCalc::Box) << QStringList{u"2"_s, {}, {}, u"3"_s, u"4"_s}
                             << u"24"_s << QString() << -1 << QStringList{u"2"_s, {}, {}, u"3"_s, u"4"_s, {}};
        // For the cylinder, 3.14 × 1² × 2 = 6.28, so the empty box fields are not required for
        // this shape.
        QTest::newRow("cylinder") << int(AreaCalc::Cylinder) << QStringList{u"2"_s, {}, {}, {}, {}, u"1"_s}
                                  << u"6.28"_s << QString() << -1 << QStringList{u"2"_s, {}, {}, {}, {}, u"1"_s};
        // Pyramids and the cone take a third of base times height. The triangular pyramid gives 4
        // × 5 / 2 × 3 / 3 = 10, the square pyramid 2 × 2 × 3 / 3 = 4, and the cone 3.14 × 1 × 3 /
        // 3 = 3.14.
        QTest::newRow("triangular pyramid") << int(AreaCalc::TriPyramid) << QStringList{u"3"_s, u"4"_s, {}, u"5"_s}
                                            << u"10"_s << QString() << -1 << QStringList{u"3"_s, u"4"_s, {}, u"5"_s, {}, {}};
        QTest::newRow("pyramid") << int(AreaCalc::Pyramid) << QStringList{u"3"_s, {}, {}, u"2"_s, u"2"_s}
                                 << u"4"_s << QString() << -1 << QStringList{u"3"_s, {}, {}, u"2"_s, u"2"_s, {}};
        QTest::newRow("cone") << int(AreaCalc::Cone) << QStringList{u"3"_s, {}, {}, {}, {}, u"1"_s}
                              << u"3.14"_s << QString() << -1 << QStringList{u"3"_s, {}, {}, {}, {}, u"1"_s};
        // On a refusal the value is empty, `missingField` names the refused field, and the
        // returned list is padded to six with every blank entry turned into "0", including fields
        // the shape does not use.
        QTest::newRow("circle without radius") << int(AreaCalc::Circle) << QStringList{u"3"_s}
            << QString() << u"正しい半径を入れてください。"_s << int(AreaCalc::Radius)
            << QStringList{u"3"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        // Both 底辺 (a lone blank) and 縦 are missing here, yet 縦 is reported. The checking order is
        // therefore not the field order, and a blank-only field counts as missing.
        QTest::newRow("first missing in order") << int(AreaCalc::TriPrism) << QStringList{u"5"_s, u" "_s}
            << QString() << u"正しい縦を入れてください。"_s << int(AreaCalc::Length)
            << QStringList{u"5"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
        // A zero typed as "0.0" is accepted and gives the value "0", and the text is handed back
        // as typed rather than rewritten.
        QTest::newRow("zero typed as 0.0") << int(AreaCalc::Triangle) << QStringList{u"0.0"_s, u"4"_s}
            << u"0"_s << QString() << -1 << QStringList{u"0.0"_s, u"4"_s, {}, {}, {}, {}};
        // 1E300 cubed exceeds the double range. The overflow is refused with a message that starts
        // with "6" and two CRLF pairs, but no field is named as missing.
        QTest::newRow("overflow") << int(AreaCalc::Box) << QStringList{u"1E300"_s, {}, {}, u"1E300"_s, u"1E300"_s}
            << QString() << u"6\r\n\r\nオーバーフローしました。"_s << -1
            << QStringList{u"1E300"_s, u"0"_s, u"0"_s, u"1E300"_s, u"1E300"_s, u"0"_s};
    }
    void area()
    {
        QFETCH(int, shape);
        QFETCH(QStringList, fields);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(int, missing);
        QFETCH(QStringList, after);
        // The result carries the formatted value, any message, the refused field, the normalized
        // fields and a shape name with its kind.
        const AreaCalc::Result result = AreaCalc::F_Calculate(shape, fields);
        QCOMPARE(result.value, value);
        QCOMPARE(result.message, message);
        QCOMPARE(result.missingField, missing);
        QCOMPARE(result.fields, after);
        // Shapes up to and including `Circle` are plane figures labelled with the area suffix, and
        // every later shape gets the volume suffix. This check therefore depends on the enumerator
        // order in `AreaCalc`.
        QCOMPARE(result.kind, result.name + (shape <= AreaCalc::Circle ? u"の面積"_s : u"の体積"_s));
    }

    // Each row names the operation to run and gives either the expected answer or the expected
    // refusal message, with the other one empty.
    void extra_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        const QString notNumber = u"正しい数字を入れて下さい！"_s;
        const QString badValue = u"正しい値を入れて下さい！"_s;
        const QString prime = u"これは素数だよ"_s;
        const QString notPrime = u"これは素数じゃないよ"_s;
        const QString leap = u"その年はうるう年だぜ！"_s;
        const QString notLeap = u"その年はうるう年じゃない！"_s;
        QTest::newRow("hex 255") << Op(ExtraCalc::F_ToHex) << u"255"_s << u"FF"_s << QString();
        // 2.5 converts as 2, so halves round to the even neighbour before the conversion.
        QTest::newRow("hex 2.5 to even") << Op(ExtraCalc::F_ToHex) << u"2.5"_s << u"2"_s << QString();
        // Negative numbers come out as their 32-bit two's complement, so -1 becomes eight F
        // digits.
        QTest::newRow("hex -1") << Op(ExtraCalc::F_ToHex) << u"-1"_s << u"FFFFFFFF"_s << QString();
        // Unlike `F_Read`, these operations refuse text with trailing letters instead of reading
        // its leading number.
        QTest::newRow("hex text") << Op(ExtraCalc::F_ToHex) << u"12a"_s << QString() << notNumber;
        QTest::newRow("hex empty") << Op(ExtraCalc::F_ToHex) << QString() << QString() << notNumber;
        // An 18-digit number is read as a number but is outside the convertible range, so it gets
        // the bad-value message rather than the not-a-number one.
        QTest::newRow("hex too big") << Op(ExtraCalc::F_ToHex) << u"999999999"_s.repeated(2) << QString() << badValue;
        QTest::newRow("octal 8") << Op(ExtraCalc::F_ToOctal) << u"8"_s << u"10"_s << QString();
        QTest::newRow("binary 5") << Op(ExtraCalc::F_ToBinary) << u"5"_s << u"101"_s << QString();
        QTest::newRow("binary 0") << Op(ExtraCalc::F_ToBinary) << u"0"_s << u"0"_s << QString();
        // A negative number for binary gives neither an answer nor a message.
        QTest::newRow("binary negative") << Op(ExtraCalc::F_ToBinary) << u"-5"_s << QString() << QString();
        QTest::newRow("from hex ff") << Op(ExtraCalc::F_FromHex) << u"ff"_s << u"255"_s << QString();
        // Eight hex digits are read back as a signed 32-bit value, so FFFFFFFF gives -1 and
        // 7FFFFFFF gives the largest positive value.
        QTest::newRow("from hex FFFFFFFF") << Op(ExtraCalc::F_FromHex) << u"FFFFFFFF"_s << u"-1"_s << QString();
        QTest::newRow("from hex 7FFFFFFF") << Op(ExtraCalc::F_FromHex) << u"7FFFFFFF"_s << u"2147483647"_s << QString();
        // A ninth digit does not fit 32 bits and is refused, as is any character that is not a hex
        // digit.
        QTest::newRow("from hex 9 digits") << Op(ExtraCalc::F_FromHex) << u"100000000"_s << QString() << badValue;
        QTest::newRow("from hex not hex") << Op(ExtraCalc::F_FromHex) << u"fg"_s << QString() << badValue;
        // 0 and 1 are refused as not numbers instead of being answered as not prime.
        QTest::newRow("prime 1") << Op(ExtraCalc::F_Prime) << u"1"_s << QString() << notNumber;
        QTest::newRow("prime 0") << Op(ExtraCalc::F_Prime) << u"0"_s << QString() << notNumber;
        QTest::newRow("prime text") << Op(ExtraCalc::F_Prime) << u"abc"_s << QString() << notNumber;
        QTest::newRow("prime 2") << Op(ExtraCalc::F_Prime) << u"2"_s << prime << QString();
        QTest::newRow("prime 3") << Op(ExtraCalc::F_Prime) << u"3"_s << prime << QString();
        QTest::newRow("prime 4") << Op(ExtraCalc::F_Prime) << u"4"_s << notPrime << QString();
        QTest::newRow("prime 9") << Op(ExtraCalc::F_Prime) << u"9"_s << notPrime << QString();
        // 999999937 is prime, so the primality check has to handle values near the upper end of
        // the accepted range.
        QTest::newRow("prime 999999937") << Op(ExtraCalc::F_Prime) << u"999999937"_s << prime << QString();
        QTest::newRow("prime 999999999") << Op(ExtraCalc::F_Prime) << u"999999999"_s << notPrime << QString();
        // A negative number is accepted and answered as not prime.
        QTest::newRow("prime -7") << Op(ExtraCalc::F_Prime) << u"-7"_s << notPrime << QString();
        // 1E+99 is a valid number but far outside the accepted range.
        QTest::newRow("prime 1E+99") << Op(ExtraCalc::F_Prime) << u"1E+99"_s << QString() << badValue;
        QTest::newRow("leap 2000") << Op(ExtraCalc::F_LeapYear) << u"2000"_s << leap << QString();
        QTest::newRow("leap 2004") << Op(ExtraCalc::F_LeapYear) << u"2004"_s << leap << QString();
        // Century years are leap years only when divisible by 400, so 1900 is not a leap year and
        // 2000 is.
        QTest::newRow("leap 1900") << Op(ExtraCalc::F_LeapYear) << u"1900"_s << notLeap << QString();
        QTest::newRow("leap 2003") << Op(ExtraCalc::F_LeapYear) << u"2003"_s << notLeap << QString();
        // Year 0 is refused, and so are years written without ASCII digits.
        QTest::newRow("leap 0") << Op(ExtraCalc::F_LeapYear) << u"0"_s << QString() << notNumber;
        QTest::newRow("leap text") << Op(ExtraCalc::F_LeapYear) << u"二千"_s << QString() << notNumber;
    }
    void extra()
    {
        QFETCH(Op, op);
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        // The same call serves every operation through the stored pointer, so a row's expectations
        // are tied only to its `op`.
        const ExtraCalc::Result result = op(text);
        QCOMPARE(result.answer, answer);
        QCOMPARE(result.message, message);
    }
};

// No window is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_ExtraCalculations)
#include "tst_ExtraCalculations.moc"
