/*
 * Drives CalcEngine through scripted button presses and checks the expression text (shiki), the
 * answer text and the prompt message each sequence leaves behind. run() turns a blank-separated
 * token string into press, storeMemory, clearMemory or setDegrees calls in order. Each
 * keySequences row runs as a whole session on a fresh engine whose ScriptedPrompt records messages
 * instead of showing them. memoriesHoldText checks what the memories hold, and keyMap checks
 * CalcKeyMap::F_ActionForKey on its own, with no engine.
 */
#include "dentaku/CalcEngine.h"
#include "dentaku/CalcKeyMap.h"
#include "tests/support/ScriptedPrompt.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Expected message texts are compared whole, with the leading number and both CRLF pairs, so the
// engine must build exactly this text for the comparison with prompt.last().text to pass.
const QString divByZero = u"11\r\n\r\n0 で除算しました。"_s;
const QString overflow = u"6\r\n\r\nオーバーフローしました。"_s;
const QString badArgument = u"5\r\n\r\nプロシージャの呼び出し、または引数が不正です。"_s;

// Presses the buttons named in `keys`, separated by blanks: button captions ("*" for "×"),
// "SX"/"SY"/"SZ" store the answer, "CX"/"CY"/"CZ" clear a memory, "Rad"/"Deg" the angle mode.
void run(CalcEngine& engine, const QString& keys)
{
    // SkipEmptyParts drops the empty pieces that doubled or leading blanks would give, which
    // buttonForCaption would otherwise reject.
    const QStringList tokens = keys.split(u' ', Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        // Only two-character tokens starting with S or C reach this branch, so the single caption
        // "C" (Clear) and longer captions such as "Cos" fall through to press().
        if (token.size() == 2 && (token[0] == u'S' || token[0] == u'C') && token[1] >= u'X') {
            // The index counts from 'X', so "SY" gives 'Y' - 'X' = 1 and "CZ" gives 2.
            const int memory = token[1].unicode() - u'X';
            token[0] == u'S' ? engine.storeMemory(memory) : engine.clearMemory(memory);
        } else if (token == u"Rad"_s || token == u"Deg"_s) {
            // Rows with no mode token expect degree results from a fresh engine, for example Sin
            // 30 giving 0.5.
            engine.setDegrees(token == u"Deg"_s);
        } else {
            const int button = CalcEngine::buttonForCaption(token);
            // On failure QVERIFY2 prints the bad token and returns from run() only, after the test
            // has been marked failed.
            QVERIFY2(button >= 0, qPrintable(token));
            engine.press(button);
        }
    }
}

}  // namespace

class tst_CalcEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Columns: the key script, the expected shiki and answer, and the expected text of the last
    // prompt message (empty when no message may appear).
    void keySequences_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shiki");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");

        // Chaining, left to right without precedence.
        QTest::newRow("3+4=") << u"3 + 4 ="_s << u"3+4"_s << u"7"_s << QString();
        // After =, the expected text brackets the earlier expression before * but not before + or
        // - (rows "then -1" and "operator after answer"), and the result is 7*2 = 14.
        QTest::newRow("then *2") << u"3 + 4 = * 2 ="_s << u"(3+4)*2"_s << u"14"_s << QString();
        QTest::newRow("then -1") << u"3 + 4 = * 2 = - 1 ="_s << u"(3+4)*2-1"_s << u"13"_s << QString();
        // Pressing * while 3+4 is pending evaluates it first, so this row ends exactly like "then
        // *2".
        QTest::newRow("operator evaluates") << u"3 + 4 * 2 ="_s << u"(3+4)*2"_s << u"14"_s << QString();
        QTest::newRow("pending shows operator") << u"3 + 4 *"_s << u"(3+4)*"_s << u"7"_s << QString();
        // No answer appears while the second operand is being typed, only after = or another
        // operator.
        QTest::newRow("typing second") << u"1 2 / 3"_s << u"12/3"_s << QString() << QString();
        // A digit after an answer starts a new expression and clears the answer.
        QTest::newRow("digit after answer") << u"3 + 4 = 5"_s << u"5"_s << QString() << QString();
        QTest::newRow("operator after answer") << u"3 + 4 = + 1 ="_s << u"3+4+1"_s << u"8"_s << QString();
        QTest::newRow("empty first is 0") << u"- 5 ="_s << u"0-5"_s << u"-5"_s << QString();
        // A second operator in a row replaces the first, so 3*2 = 6.
        QTest::newRow("operator replaced") << u"3 + * 2 ="_s << u"3*2"_s << u"6"_s << QString();
        // = with no second operand changes nothing, and = again after an answer does not repeat
        // the operation (next row stays at 7).
        QTest::newRow("= without operand") << u"3 + ="_s << u"3+"_s << QString() << QString();
        QTest::newRow("= repeated") << u"3 + 4 = = ="_s << u"3+4"_s << u"7"_s << QString();
        QTest::newRow("= on first operand") << u"3 ="_s << u"3"_s << QString() << QString();

        // Typing and erasing.
        QTest::newRow("point twice") << u"1 . 5 . 2"_s << u"1.52"_s << QString() << QString();
        QTest::newRow("point first") << u". 5 + 1 ="_s << u"0.5+1"_s << u"1.5"_s << QString();
        QTest::newRow("BS first") << u"1 2 3 BS"_s << u"12"_s << QString() << QString();
        QTest::newRow("BS operator") << u"1 2 + BS * 2 ="_s << u"12*2"_s << u"24"_s << QString();
        QTest::newRow("BS second") << u"1 2 + 3 4 BS ="_s << u"12+3"_s << u"15"_s << QString();
        QTest::newRow("BS second emptied") << u"1 2 + 3 BS * 2 ="_s << u"12*2"_s << u"24"_s << QString();
        // BS removes the pending operator and leaves the answer, so the following 4 starts a new
        // expression as in "digit after answer".
        QTest::newRow("BS operator after answer") << u"2 + 3 = * BS 4"_s << u"4"_s << QString() << QString();
        QTest::newRow("C") << u"3 + 4 = C"_s << QString() << QString() << QString();
        QTest::newRow("C while typing") << u"3 + 4 C 2 * 3 ="_s << u"2*3"_s << u"6"_s << QString();

        // Integer division and Mod: 32-bit operands, halves to even.
        QTest::newRow("7\\2") << u"7 \\ 2 ="_s << u"7\\2"_s << u"3"_s << QString();
        QTest::newRow("7 Mod 2") << u"7 Mod 2 ="_s << u"7Mod2"_s << u"1"_s << QString();
        // 2.5 rounds to the even 2 before dividing, so 2\1 = 2.
        QTest::newRow("2.5\\1") << u"2 . 5 \\ 1 ="_s << u"2.5\\1"_s << u"2"_s << QString();
        // The Mod result takes the sign of the dividend: -7 Mod 2 = -1.
        QTest::newRow("-7 Mod 2") << u"- 7 = Mod 2 ="_s << u"(0-7)Mod2"_s << u"-1"_s << QString();
        QTest::newRow("\\ chained bracket") << u"3 + 4 = \\ 2 ="_s << u"(3+4)\\2"_s << u"3"_s << QString();
        QTest::newRow("\\ by 0") << u"7 \\ 0 ="_s << QString() << QString() << divByZero;
        QTest::newRow("Mod by 0") << u"7 Mod 0 ="_s << QString() << QString() << divByZero;
        // 3000000000 is below 2^32 but above 2147483647, so the overflow shows the operands must
        // fit a signed 32-bit range.
        QTest::newRow("\\ beyond 32 bits") << u"3 0 0 0 0 0 0 0 0 0 \\ 2 ="_s << QString() << QString() << overflow;

        // Arithmetic errors clear everything.
        QTest::newRow("1/0") << u"1 / 0 ="_s << QString() << QString() << divByZero;
        // 0/0 reports overflow, not the division-by-zero text that 1/0 gives.
        QTest::newRow("0/0") << u"0 / 0 ="_s << QString() << QString() << overflow;
        QTest::newRow("1/X of 0") << u"0 1/X"_s << QString() << QString() << divByZero;
        QTest::newRow("power overflow") << u"1 0 ^ 4 0 0 ="_s << QString() << QString() << overflow;
        QTest::newRow("root of negative") << u"- 4 = √"_s << QString() << QString() << badArgument;
        // The error message stays as the only record while the next expression works normally.
        QTest::newRow("error then new") << u"1 / 0 = 2 + 2 ="_s << u"2+2"_s << u"4"_s << divByZero;

        // Number text.
        QTest::newRow("2^50") << u"2 ^ 5 0 ="_s << u"2^50"_s << u"1.12589990684262E+15"_s << QString();
        QTest::newRow("2^49") << u"2 ^ 4 9 ="_s << u"2^49"_s << u"562949953421312"_s << QString();
        QTest::newRow("1/3") << u"1 / 3 ="_s << u"1/3"_s << u"0.333333333333333"_s << QString();
        QTest::newRow("2/3") << u"2 / 3 ="_s << u"2/3"_s << u"0.666666666666667"_s << QString();
        // 1E-05 switches to E-notation where 0.0001 in the next row stays fixed.
        QTest::newRow("small") << u"1 / 1 0 0 0 0 0 ="_s << u"1/100000"_s << u"1E-05"_s << QString();
        QTest::newRow("not so small") << u"1 / 1 0 0 0 0 ="_s << u"1/10000"_s << u"0.0001"_s << QString();
        // (-20)^20 = 20^20 = 1.048576E+26, positive, and each earlier step is bracketed in the
        // shiki.
        QTest::newRow("negative large") << u"0 - 2 = * 1 0 ^ 2 0 ="_s << u"((0-2)*10)^20"_s
                                        << u"1.048576E+26"_s << QString();
        // Rounding to 15 significant digits hides the binary error of 0.1+0.2, giving 0.3.
        QTest::newRow("0.1+0.2") << u". 1 + . 2 ="_s << u"0.1+0.2"_s << u"0.3"_s << QString();

        // Constants and memories.
        QTest::newRow("PI") << u"PI * 2 ="_s << u"3.14159265358979*2"_s << u"6.28318530717958"_s << QString();
        QTest::newRow("e") << u"e"_s << u"2.71828182845905"_s << QString() << QString();
        QTest::newRow("memory starts 0") << u"X + 1 ="_s << u"0+1"_s << u"1"_s << QString();
        // C leaves memories alone: X still holds 42 and gives 1+42 = 43.
        QTest::newRow("store and recall") << u"6 * 7 = SX C 1 + X ="_s << u"1+42"_s << u"43"_s << QString();
        QTest::newRow("stores are separate") << u"2 + 3 = SY 9 * 1 = SZ C Y + Z ="_s << u"5+9"_s << u"14"_s << QString();
        // Storing with no answer stores empty text (see memoriesHoldText), and recalling it leaves
        // both fields empty.
        QTest::newRow("store before answer") << u"5 SX X"_s << QString() << QString() << QString();
        QTest::newRow("memory cleared") << u"6 * 7 = SX CX C X"_s << u"0"_s << QString() << QString();

        // Functions.
        QTest::newRow("√9") << u"9 √"_s << u"√(9)"_s << u"3"_s << QString();
        QTest::newRow("1/X") << u"4 1/X"_s << u"1/(4)"_s << u"0.25"_s << QString();
        QTest::newRow("5!") << u"5 !"_s << u"!(5)"_s << u"120"_s << QString();
        QTest::newRow("0!") << u"0 !"_s << u"!(0)"_s << u"1"_s << QString();
        QTest::newRow("1!") << u"1 !"_s << u"!(1)"_s << u"1"_s << QString();
        // 170! ≈ 7.257415615307999E+306 rounds at 15 digits to 7.25741561530800, and the trailing
        // zeros are dropped.
        QTest::newRow("170!") << u"1 7 0 !"_s << u"!(170)"_s << u"7.257415615308E+306"_s << QString();
        QTest::newRow("24!") << u"2 4 !"_s << u"!(24)"_s << u"6.20448401733239E+23"_s << QString();
        // Refusals with a message keep the typed operand instead of clearing everything as
        // arithmetic errors do.
        QTest::newRow("171!") << u"1 7 1 !"_s << u"171"_s << QString() << u"値が大きすぎます！"_s;
        QTest::newRow("-1!") << u"- 1 = !"_s << u"0-1"_s << u"-1"_s << u"不の値を計算することは出来ません！"_s;
        QTest::newRow("function of answer") << u"3 + 6 = √"_s << u"√(3+6)"_s << u"3"_s << QString();
        // A function pressed during the second operand applies to the whole pending expression
        // 1+8.
        QTest::newRow("function ends operand") << u"1 + 8 √"_s << u"√(1+8)"_s << u"3"_s << QString();
        // With nothing typed the operand reads as 0, and a trailing point is dropped (row
        // "trailing point").
        QTest::newRow("function of empty") << u"Cos"_s << u"Cos(0)"_s << u"1"_s << QString();
        QTest::newRow("trailing point") << u"4 . √"_s << u"√(4)"_s << u"2"_s << QString();
        QTest::newRow("Sin 30") << u"3 0 Sin"_s << u"Sin(30)"_s << u"0.5"_s << QString();
        // The row expects exactly 0 although the sine of the double nearest π is about 1.2E-16.
        // Every trig and hyperbolic row here expects at most ten decimals.
        QTest::newRow("Sin 180") << u"1 8 0 Sin"_s << u"Sin(180)"_s << u"0"_s << QString();
        QTest::newRow("Sin 360") << u"3 6 0 Sin"_s << u"Sin(360)"_s << u"0"_s << QString();
        QTest::newRow("Cos 60") << u"6 0 Cos"_s << u"Cos(60)"_s << u"0.5"_s << QString();
        QTest::newRow("Tan 45") << u"4 5 Tan"_s << u"Tan(45)"_s << u"1"_s << QString();
        QTest::newRow("Sin rad") << u"Rad PI Sin"_s << u"Sin(3.14159265358979)"_s << u"0"_s << QString();
        QTest::newRow("Cos rad") << u"Rad 1 Cos"_s << u"Cos(1)"_s << u"0.5403023059"_s << QString();
        QTest::newRow("ASin 0.5") << u". 5 ASin"_s << u"ASin(0.5)"_s << u"30"_s << QString();
        QTest::newRow("ASin 1") << u"1 ASin"_s << u"ASin(1)"_s << u"90"_s << QString();
        QTest::newRow("ASin -1") << u"0 - 1 = ASin"_s << u"ASin(0-1)"_s << u"-90"_s << QString();
        QTest::newRow("ACos 1") << u"1 ACos"_s << u"ACos(1)"_s << u"0"_s << QString();
        QTest::newRow("ACos -1") << u"0 - 1 = ACos"_s << u"ACos(0-1)"_s << u"180"_s << QString();
        QTest::newRow("ACos 0.5") << u". 5 ACos"_s << u"ACos(0.5)"_s << u"60"_s << QString();
        QTest::newRow("ASin 1 rad") << u"Rad 1 ASin"_s << u"ASin(1)"_s << u"1.5707963268"_s << QString();
        QTest::newRow("ACos 1 rad") << u"Rad 1 ACos"_s << u"ACos(1)"_s << u"0"_s << QString();
        // Out-of-range arcsine input is refused with the operand kept, but -2 after = clears
        // everything with the argument error (row "ASin -2").
        QTest::newRow("ASin 2") << u"2 ASin"_s << u"2"_s << QString() << u"１以下の値にして下さい！"_s;
        QTest::newRow("ACos 2") << u"2 ACos"_s << u"2"_s << QString() << u"１以下の値にして下さい！"_s;
        QTest::newRow("ASin -2") << u"0 - 2 = ASin"_s << QString() << QString() << badArgument;
        QTest::newRow("ATan 1") << u"1 ATan"_s << u"ATan(1)"_s << u"45"_s << QString();
        QTest::newRow("Sinh 1") << u"1 Sinh"_s << u"Sinh(1)"_s << u"1.1752011936"_s << QString();
        QTest::newRow("Cosh 0") << u"0 Cosh"_s << u"Cosh(0)"_s << u"1"_s << QString();
        // Sinh 800 clears everything with the overflow text, unlike Exp 710 (row "Exp 710"), which
        // is refused with a message and keeps its operand.
        QTest::newRow("Sinh overflow") << u"8 0 0 Sinh"_s << QString() << QString() << overflow;
        // The rounded display keeps to 15 significant digits like every other result.
        QTest::newRow("Cosh 20") << u"2 0 Cosh"_s << u"Cosh(20)"_s << u"242582597.704895"_s << QString();
        QTest::newRow("Sinh 30") << u"3 0 Sinh"_s << u"Sinh(30)"_s << u"5343237290762.23"_s << QString();
        // Tan 90 gives a finite number rather than an error.
        QTest::newRow("Tan 90") << u"9 0 Tan"_s << u"Tan(90)"_s << u"618986325617924"_s << QString();
        QTest::newRow("Sinh 700") << u"7 0 0 Sinh"_s << u"Sinh(700)"_s << u"5.07116027367502E+303"_s << QString();
        QTest::newRow("Cosh -20") << u"0 - 2 0 = Cosh"_s << u"Cosh(0-20)"_s << u"242582597.704895"_s << QString();
        // The tiny result stays in fixed notation, unlike 1/100000 shown as 1E-05.
        QTest::newRow("Sin tiny") << u". 0 0 0 1 Sin"_s << u"Sin(0.0001)"_s << u"0.0000017453"_s << QString();
        QTest::newRow("Tanh 0.5") << u". 5 Tanh"_s << u"Tanh(0.5)"_s << u"0.4621171573"_s << QString();
        QTest::newRow("Tanh 2") << u"2 Tanh"_s << u"Tanh(2)"_s << u"0.9640275801"_s << QString();
        QTest::newRow("Tanh 1000") << u"1 0 0 0 Tanh"_s << u"Tanh(1000)"_s << u"1"_s << QString();
        QTest::newRow("Exp 1") << u"1 Exp"_s << u"Exp(1)"_s << u"2.71828182845905"_s << QString();
        // exp(709) ≈ 8.2E+307 fits in a double, and exp(710) would pass the largest double, so it
        // is refused.
        QTest::newRow("Exp 709") << u"7 0 9 Exp"_s << u"Exp(709)"_s << u"8.21840746155497E+307"_s << QString();
        QTest::newRow("Exp 710") << u"7 1 0 Exp"_s << u"710"_s << QString() << u"値が大きすぎます！"_s;
        QTest::newRow("log 100") << u"1 0 0 log"_s << u"log(100)"_s << u"2"_s << QString();
        QTest::newRow("log 0") << u"0 log"_s << u"0"_s << QString() << u"ゼロ以上の値にして下さい！"_s;
        QTest::newRow("ln e") << u"e ln"_s << u"ln(2.71828182845905)"_s << u"1"_s << QString();
        QTest::newRow("ln -1") << u"0 - 1 = ln"_s << u"0-1"_s << u"-1"_s << u"ゼロ以上の値にして下さい！"_s;
        // Because the refused operand stays, BS turns 710 into 71 and Exp(71) succeeds, and the
        // earlier message remains the only record.
        QTest::newRow("refusal keeps operand") << u"7 1 0 Exp BS Exp"_s << u"Exp(71)"_s
                                               << u"6.83767122976274E+30"_s << u"値が大きすぎます！"_s;

        // GCD and LCM.
        QTest::newRow("12 GCD 18") << u"1 2 最大公約数 1 8 ="_s << u"12GCD18"_s << u"6"_s << QString();
        QTest::newRow("4 LCM 6") << u"4 最小公倍数 6 ="_s << u"4LCM6"_s << u"12"_s << QString();
        QTest::newRow("GCD coprime") << u"1 7 最大公約数 5 ="_s << u"17GCD5"_s << u"1"_s << QString();
        QTest::newRow("GCD of answer") << u"6 * 2 = 最大公約数 8 ="_s << u"(6*2)GCD8"_s << u"4"_s << QString();
        QTest::newRow("1.5 GCD 3") << u"1 . 5 最大公約数 3 ="_s << u"1.5GCD3"_s << QString() << u"小数点が入っています！"_s;
        // With no operand at all, both fields stay empty and only the message appears.
        QTest::newRow("GCD of nothing") << u"最大公約数"_s << QString() << QString() << u"値を入力して下さい！"_s;
        // A zero operand is refused as soon as the operator is pressed, and a zero second operand
        // when = is pressed (next row).
        QTest::newRow("GCD of 0") << u"0 最大公約数"_s << u"0"_s << QString() << u"ゼロ以上の値を入力して下さい！"_s;
        QTest::newRow("GCD with 0") << u"4 最大公約数 0 ="_s << u"4GCD0"_s << QString() << u"ゼロ以上の値を入力して下さい！"_s;
        // 10^20 is evaluated to 1E+20 first and stays as the answer while the LCM is refused.
        QTest::newRow("LCM huge") << u"1 0 ^ 2 0 = 最小公倍数 3 ="_s << u"(10^20)LCM3"_s << u"1E+20"_s
                                  << u"値が大きすぎます！"_s;
        QTest::newRow("GCD fixed with BS") << u"4 最大公約数 0 = BS 6 ="_s << u"4GCD6"_s << u"2"_s
                                           << u"ゼロ以上の値を入力して下さい！"_s;
        // 999999999999999 has digit sum 135, so it is divisible by 3 but odd, giving GCD 3 with 6.
        QTest::newRow("GCD 15 digits") << u"9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 最大公約数 6 ="_s
                                       << u"999999999999999GCD6"_s << u"3"_s << QString();
        // LCM 1999999999999998 has 16 digits and rounds at 15 to 2E+15.
        QTest::newRow("LCM beyond 15 digits") << u"9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 最小公倍数 2 ="_s
                                              << u"999999999999999LCM2"_s << u"2E+15"_s << QString();
        // Operands in E-notation are refused with the same message as 1.5, whether fractional
        // (1E-05) or a rounded whole number (row "GCD of E-notation").
        QTest::newRow("GCD with 1E-05") << u"1 / 1 0 0 0 0 0 = SX C 4 最大公約数 X ="_s << u"4GCD1E-05"_s
                                        << QString() << u"小数点が入っています！"_s;
        // The limit is judged on the digits: 2^53 + 1 would read as 2^53.
        QTest::newRow("GCD 2^53") << u"9 0 0 7 1 9 9 2 5 4 7 4 0 9 9 2 最大公約数 1 0 2 4 ="_s
                                  << u"9007199254740992GCD1024"_s << u"1024"_s << QString();
        QTest::newRow("GCD 2^53+1") << u"9 0 0 7 1 9 9 2 5 4 7 4 0 9 9 3 最大公約数 3 ="_s
                                    << u"9007199254740993GCD3"_s << QString() << u"値が大きすぎます！"_s;
        QTest::newRow("LCM right 2^53+1") << u"3 最小公倍数 9 0 0 7 1 9 9 2 5 4 7 4 0 9 9 3 ="_s
                                          << u"3LCM9007199254740993"_s << QString() << u"値が大きすぎます！"_s;
        // 10^16 has 17 digits and is refused.
        QTest::newRow("GCD 17 digits") << u"1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 最大公約数 3 ="_s
                                       << u"10000000000000000GCD3"_s << QString() << u"値が大きすぎます！"_s;
        // Leading zeros do not count against the limit: 18 characters, but the value is 2^53.
        QTest::newRow("GCD leading zeros") << u"0 0 9 0 0 7 1 9 9 2 5 4 7 4 0 9 9 2 最大公約数 2 ="_s
                                           << u"009007199254740992GCD2"_s << u"2"_s << QString();
        QTest::newRow("GCD of E-notation") << u"2 ^ 5 0 = 最大公約数 2 ="_s << u"(2^50)GCD2"_s
                                           << u"1.12589990684262E+15"_s << u"小数点が入っています！"_s;
    }

    // Every row gets a fresh prompt and engine, so no memory, mode or message carries over between
    // rows.
    void keySequences()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shiki);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        ScriptedPrompt prompt(u"けいさん丸"_s);
        CalcEngine engine(prompt);
        run(engine, keys);
        QCOMPARE(engine.shiki(), shiki);
        QCOMPARE(engine.answer(), answer);
        // A row with no expected message requires the prompt to have recorded nothing.
        QCOMPARE(prompt.records().isEmpty() ? QString() : prompt.last().text, message);
        // At most one message per row, so later presses in rows like "refusal keeps operand" must
        // stay silent.
        QVERIFY(prompt.records().size() <= 1);
        if (!message.isEmpty())
            QCOMPARE(prompt.last().icon, MsgIcon::Exclamation);
    }

    // Memories X, Y and Z are indices 0, 1 and 2 and hold answer text rather than numbers.
    void memoriesHoldText()
    {
        ScriptedPrompt prompt;
        CalcEngine engine(prompt);
        QCOMPARE(engine.memory(0), u"0"_s);
        run(engine, u"1 / 3 = SY"_s);
        QCOMPARE(engine.memory(1), u"0.333333333333333"_s);
        // After C there is no answer, so SZ stores empty text, while CY resets Y to "0" rather
        // than to empty.
        run(engine, u"C SZ"_s);
        QCOMPARE(engine.memory(2), QString());
        run(engine, u"CY"_s);
        QCOMPARE(engine.memory(1), u"0"_s);
    }

    // button is -1 where the key presses no button, and store is the memory index the key stores
    // into, or -1.
    void keyMap_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("store");
        // Modifiers are kept as int to fit the int column, and keyMap turns them back into
        // Qt::KeyboardModifiers.
        const int none = Qt::NoModifier;
        const int pad = Qt::KeypadModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("7") << int(Qt::Key_7) << none << int(CalcEngine::Key7) << -1;
        QTest::newRow("pad 0") << int(Qt::Key_0) << pad << int(CalcEngine::Key0) << -1;
        QTest::newRow("pad /") << int(Qt::Key_Slash) << pad << int(CalcEngine::Divide) << -1;
        QTest::newRow("pad *") << int(Qt::Key_Asterisk) << pad << int(CalcEngine::Multiply) << -1;
        QTest::newRow("pad -") << int(Qt::Key_Minus) << pad << int(CalcEngine::Minus) << -1;
        QTest::newRow("pad +") << int(Qt::Key_Plus) << pad << int(CalcEngine::Plus) << -1;
        QTest::newRow("pad .") << int(Qt::Key_Period) << pad << int(CalcEngine::Point) << -1;
        // The main keyboard calculates as the numeric pad does.
        QTest::newRow("main -") << int(Qt::Key_Minus) << none << int(CalcEngine::Minus) << -1;
        // The main-keyboard + and * rows carry Shift and still map like the pad keys.
        QTest::newRow("main +") << int(Qt::Key_Plus) << shift << int(CalcEngine::Plus) << -1;
        QTest::newRow("main *") << int(Qt::Key_Asterisk) << shift << int(CalcEngine::Multiply) << -1;
        QTest::newRow("main /") << int(Qt::Key_Slash) << none << int(CalcEngine::Divide) << -1;
        QTest::newRow("main .") << int(Qt::Key_Period) << none << int(CalcEngine::Point) << -1;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << int(CalcEngine::Equals) << -1;
        QTest::newRow("pad Enter") << int(Qt::Key_Enter) << pad << int(CalcEngine::Equals) << -1;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << int(CalcEngine::Clear) << -1;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << int(CalcEngine::BackSpace) << -1;
        // Shift alone maps to Equals.
        QTest::newRow("Shift") << int(Qt::Key_Shift) << shift << int(CalcEngine::Equals) << -1;
        // Function keys map to operators and functions as listed, for example F1 to integer
        // division.
        QTest::newRow("F1") << int(Qt::Key_F1) << none << int(CalcEngine::IntDivide) << -1;
        QTest::newRow("F5") << int(Qt::Key_F5) << none << int(CalcEngine::Mod) << -1;
        QTest::newRow("F9") << int(Qt::Key_F9) << none << int(CalcEngine::Power) << -1;
        QTest::newRow("F6") << int(Qt::Key_F6) << none << int(CalcEngine::Cos) << -1;
        QTest::newRow("F11") << int(Qt::Key_F11) << none << int(CalcEngine::ATan) << -1;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << int(CalcEngine::Tanh) << -1;
        QTest::newRow("R") << int(Qt::Key_R) << none << int(CalcEngine::Sqrt) << -1;
        QTest::newRow("G") << int(Qt::Key_G) << none << int(CalcEngine::Reciprocal) << -1;
        QTest::newRow("F") << int(Qt::Key_F) << none << int(CalcEngine::Factorial) << -1;
        QTest::newRow("E") << int(Qt::Key_E) << none << int(CalcEngine::ConstE) << -1;
        QTest::newRow("P") << int(Qt::Key_P) << none << int(CalcEngine::ConstPi) << -1;
        QTest::newRow("Y") << int(Qt::Key_Y) << none << int(CalcEngine::MemY) << -1;
        // Shift+X presses no button and stores into memory 0, while unshifted Y recalls memory Y.
        QTest::newRow("Shift+X") << int(Qt::Key_X) << shift << -1 << 0;
        QTest::newRow("Shift+Z") << int(Qt::Key_Z) << shift << -1 << 2;
        // A key with no mapping gives -1 for both the button and the store.
        QTest::newRow("A") << int(Qt::Key_A) << none << -1 << -1;
    }

    void keyMap()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, button);
        QFETCH(int, store);
        const CalcKeyAction action = CalcKeyMap::F_ActionForKey(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(action.button, button);
        QCOMPARE(action.storeMemory, store);
    }
};

// Runs the tests without a GUI application object, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_CalcEngine)
#include "tst_CalcEngine.moc"
