/*
 * Runs the calculator keypad as a three-state machine in m_inputMode: 0 while typing the first
 * operand m_num1, 1 after an operator is chosen, 2 while typing the second operand m_num2. A
 * finished operation leaves its text in m_answer and its expression in m_prevShiki and returns to
 * state 0. A following digit then starts anew, while a following operator chains onto the answer,
 * evaluated strictly left to right. warn shows a message and returns to state 0 with the operands
 * kept; fail shows a numbered error and clears everything but the memories.
 */
#include "dentaku/CalcEngine.h"

#include "dentaku/NumberText.h"
#include "platform/IPrompt.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A caption's position is its button number: caption, buttonForCaption and typeInto's digit text
// all index this list, so its order must follow the button enum.
const QStringList captions = {
    u"7"_s, u"8"_s, u"9"_s, u"/"_s, u"4"_s, u"5"_s, u"6"_s, u"×"_s, u"1"_s, u"2"_s, u"3"_s,
    u"-"_s, u"0"_s, u"."_s, u"C"_s, u"+"_s, u"√"_s, u"1/X"_s, u"!"_s, u"e"_s, u"X"_s, u"Y"_s,
    u"Z"_s, u"PI"_s, u"\\"_s, u"Mod"_s, u"^"_s, u"Sin"_s, u"Cos"_s, u"Tan"_s, u"ASin"_s,
    u"ACos"_s, u"ATan"_s, u"Sinh"_s, u"Cosh"_s, u"Tanh"_s, u"Exp"_s, u"log"_s, u"ln"_s,
    u"最小公倍数"_s, u"最大公約数"_s, u"="_s, u"BS"_s};

// Whole operands of GCD and LCM stay exact in a double only up to 2^53.
constexpr double largestWhole = 9007199254740992.0;
const QString largestWholeDigits = u"9007199254740992"_s;

// Judged on the digits as typed: converting first would round 2^53 + 1 down to 2^53 and let
// it through.
bool aboveLargestWhole(const QString& text)
{
    // Spaces, a plus sign and leading zeros are skipped, and the remaining digits are compared
    // first by length, then as text, which for equal lengths matches numeric order;
    // "9007199254740993" is refused. A sign or exponent fails the match and falls back to the
    // numeric value.
    static const QRegularExpression plainDigits(u"^\\s*\\+?0*(\\d*)\\s*$"_s);
    const QRegularExpressionMatch match = plainDigits.match(text);
    if (!match.hasMatch())
        return NumberText::F_Read(text) > largestWhole;
    const QString digits = match.captured(1);
    if (digits.size() != largestWholeDigits.size())
        return digits.size() > largestWholeDigits.size();
    return digits > largestWholeDigits;
}

// The symbol an operator or function leaves in the "式" line.
QString symbolOf(int button)
{
    // Multiply, LCM and GCD leave symbols other than their captions, and computeBinary and
    // evaluateBinary compare m_ope against these symbols, so both places must change together.
    switch (button) {
    case CalcEngine::Multiply: return u"*"_s;
    case CalcEngine::Reciprocal: return u"1/"_s;
    case CalcEngine::Lcm: return u"LCM"_s;
    case CalcEngine::Gcd: return u"GCD"_s;
    default: return captions.at(button);
    }
}

QString errorText(int errorNumber)
{
    switch (errorNumber) {
    case 5: return u"プロシージャの呼び出し、または引数が不正です。"_s;
    case 6: return u"オーバーフローしました。"_s;
    // The default covers 11, division by zero.
    default: return u"0 で除算しました。"_s;
    }
}

// 0 when the value is a usable result, else the run-time error it stands for.
int errorOf(double value)
{
    if (std::isnan(value))
        return 5;
    return std::isinf(value) ? 6 : 0;
}

// Rounds first, then accepts only values inside the qint32 range; NaN fails both comparisons, so
// the negated test refuses it too.
bool toInt32(double value, qint32& result)
{
    const double rounded = NumberText::F_RoundEven(value);
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        return false;
    result = static_cast<qint32>(rounded);
    return true;
}

// euclid(12, 18): 12 % 18 = 12 gives (18, 12), then (12, 6), then (6, 0), returning 6.
std::uint64_t euclid(std::uint64_t a, std::uint64_t b)
{
    while (b != 0) {
        const std::uint64_t rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// n! computed exactly and rounded once: a product rounded at every step, even in double
// precision, drifts into the fifteenth digit (170! would show 7.25741561530799E+306).
double factorial(int n)
{
    constexpr std::uint32_t limbBase = 1000000000;
    // Each limb stays below 10^9, so limb × factor + carry fits in 64 bits for any int factor.
    std::vector<std::uint32_t> limbs{1};  // base 10^9, least significant first
    for (int factor = 2; factor <= n; ++factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t(limb) * std::uint64_t(factor) + carry;
            limb = static_cast<std::uint32_t>(product % limbBase);
            carry = product / limbBase;
        }
        for (; carry > 0; carry /= limbBase)
            limbs.push_back(static_cast<std::uint32_t>(carry % limbBase));
    }
    // The most significant limb is written unpadded and the inner limbs padded to nine digits: 13!
    // = 6227020800 is held as {227020800, 6} and rebuilt as "6" + "227020800". An n below 2 leaves
    // the single limb 1.
    QString digits = QString::number(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb)
        digits += QString::number(*limb).rightJustified(9, u'0');
    return digits.toDouble();
}

}  // namespace

CalcEngine::CalcEngine(IPrompt& prompt) : m_prompt(prompt) {}

QString CalcEngine::caption(int button)
{
    return captions.value(button);
}

int CalcEngine::buttonForCaption(const QString& text)
{
    if (text == u"*"_s)
        return Multiply;
    return static_cast<int>(captions.indexOf(text));
}

CalcEngine::Kind CalcEngine::kindOf(int button)
{
    switch (button) {
    case Key0: case Key1: case Key2: case Key3: case Key4: case Key5: case Key6: case Key7:
    case Key8: case Key9: case Point:
        return Kind::Digit;
    case ConstE: case ConstPi: case MemX: case MemY: case MemZ:
        return Kind::Value;
    case Divide: case Multiply: case Minus: case Plus: case IntDivide: case Mod: case Power:
    case Lcm: case Gcd:
        return Kind::Binary;
    case Equals: return Kind::Equals;
    case BackSpace: return Kind::BackSpace;
    case Clear: return Kind::Clear;
    default: return Kind::Function;
    }
}

void CalcEngine::clearAll()
{
    m_num1.clear();
    m_ope.clear();
    m_num2.clear();
    m_answer.clear();
    m_prevShiki.clear();
    m_shiki.clear();
    m_shikiShown.clear();
    m_inputMode = 0;
}

void CalcEngine::press(int button)
{
    // Buttons outside the enum are ignored; Clear is handled before the mode switch, so it works
    // in every state.
    if (button < 0 || button >= ButtonCount)
        return;
    const Kind kind = kindOf(button);
    if (kind == Kind::Clear) {
        clearAll();
        return;
    }
    switch (m_inputMode) {
    case 0: pressMode0(button, kind); break;
    case 1: pressMode1(button, kind); break;
    default: pressMode2(button, kind); break;
    }
}

void CalcEngine::storeMemory(int memory)
{
    // Copies m_answer's text; typeInto later puts that text into an operand unchanged.
    if (memory >= 0 && memory < 3)
        m_memory[memory] = m_answer;
}

void CalcEngine::clearMemory(int memory)
{
    if (memory >= 0 && memory < 3)
        m_memory[memory] = u"0"_s;
}

void CalcEngine::pressMode0(int button, Kind kind)
{
    switch (kind) {
    case Kind::Digit:
    case Kind::Value:
        // A digit after a result starts a new calculation; clearAll leaves the memories alone.
        if (!m_answer.isEmpty())
            clearAll();
        typeInto(m_num1, button, kind);
        m_shikiShown = m_num1;
        break;
    case Kind::Binary:
    case Kind::Function:
        // An operator or function in state 0 is handled exactly as in state 1.
        m_inputMode = 1;
        pressMode1(button, kind);
        break;
    case Kind::BackSpace:
        if (!m_num1.isEmpty()) {
            m_num1.chop(1);
            m_shikiShown = m_num1;
        }
        break;
    default:
        break;
    }
}

void CalcEngine::pressMode1(int button, Kind kind)
{
    switch (kind) {
    case Kind::Digit:
    case Kind::Value:
        m_inputMode = 2;
        pressMode2(button, kind);
        break;
    case Kind::Binary:
        // LCM and GCD need a positive left operand already; other operators take an empty first
        // operand as 0, so "+ 5 =" computes 0 + 5.
        if (button == Lcm || button == Gcd) {
            if (!checkGcdLeft())
                return;
        } else if (m_num1.isEmpty()) {
            m_num1 = u"0"_s;
        }
        setOperator(button);
        break;
    case Kind::Function:
        evaluateFunction(button);
        break;
    case Kind::BackSpace:
        // Back to the state before the operator: a digit then starts anew after an answer,
        // an operator continues with it.
        if (!m_ope.isEmpty()) {
            m_ope.clear();
            m_shiki.clear();
            m_shikiShown = m_answer.isEmpty() ? m_num1 : m_prevShiki;
            m_inputMode = 0;
        }
        break;
    default:
        break;
    }
}

void CalcEngine::pressMode2(int button, Kind kind)
{
    switch (kind) {
    case Kind::Digit:
    case Kind::Value:
        typeInto(m_num2, button, kind);
        m_shikiShown = m_shiki + m_num2;
        break;
    case Kind::Equals:
        // Equals before any second digit is ignored and keeps the pending operator.
        if (!m_num2.isEmpty())
            evaluateBinary();
        break;
    case Kind::Binary:
    case Kind::Function:
        // A second operand erased completely counts as never typed: the new key replaces the
        // pending operator instead of computing with an empty operand.
        if (m_num2.isEmpty() || evaluateBinary()) {
            // Reached only when the pending operation was skipped or succeeded, so 2 + 3 × 4 =
            // gives (2 + 3) × 4 = 20, never 14.
            m_inputMode = 1;
            pressMode1(button, kind);
        }
        break;
    case Kind::BackSpace:
        if (!m_num2.isEmpty()) {
            m_num2.chop(1);
            m_shikiShown = m_shiki + m_num2;
        }
        break;
    default:
        break;
    }
}

void CalcEngine::typeInto(QString& operand, int button, Kind kind)
{
    // A constant or memory replaces the whole operand instead of appending to it.
    if (kind == Kind::Value) {
        if (button == ConstE)
            operand = u"2.71828182845905"_s;
        else if (button == ConstPi)
            operand = u"3.14159265358979"_s;
        else
            operand = m_memory.at(button - MemX);
        return;
    }
    // A point on an empty operand gives "0."; a second point is ignored, so "12." stays "12.".
    if (button != Point)
        operand += captions.at(button);
    else if (operand.isEmpty())
        operand = u"0."_s;
    else if (!operand.contains(u'.'))
        operand += u'.';
}

bool CalcEngine::checkGcdLeft()
{
    // After a result, the answer is the left operand, so it is the one checked.
    const QString left = m_answer.isEmpty() ? m_num1 : m_answer;
    if (left.isEmpty()) {
        warn(u"値を入力して下さい！"_s);
        return false;
    }
    if (NumberText::F_Read(left) <= 0) {
        warn(u"ゼロ以上の値を入力して下さい！"_s);
        return false;
    }
    return true;
}

QString CalcEngine::leftPart(const QString& symbol) const
{
    // After a result, the left side is the previous expression, bracketed unless the new operator
    // is + or -: "2+3" followed by × shows "(2+3)*", followed by + it shows "2+3+".
    if (m_answer.isEmpty())
        return m_num1;
    if (symbol == u"+"_s || symbol == u"-"_s)
        return m_prevShiki;
    return u'(' + m_prevShiki + u')';
}

void CalcEngine::setOperator(int button)
{
    const QString symbol = symbolOf(button);
    // Chaining: the answer becomes the first operand of the new operation.
    if (!m_answer.isEmpty())
        m_num1 = m_answer;
    m_ope = symbol;
    m_shiki = leftPart(symbol) + symbol;
    m_shikiShown = m_shiki;
    m_inputMode = 1;
}

bool CalcEngine::refuseWholeOperands(const QString& left, const QString& right)
{
    // The checks run in this order: a written point, then values not above zero, then size judged
    // on the digits, and last a value that reads as a fraction though its text has no point.
    if (left.contains(u'.') || right.contains(u'.')) {
        warn(u"小数点が入っています！"_s);
        return true;
    }
    const double a = NumberText::F_Read(left);
    const double b = NumberText::F_Read(right);
    if (a <= 0 || b <= 0) {
        warn(u"ゼロ以上の値を入力して下さい！"_s);
        return true;
    }
    if (aboveLargestWhole(left) || aboveLargestWhole(right)) {
        warn(u"値が大きすぎます！"_s);
        return true;
    }
    if (a != std::floor(a) || b != std::floor(b)) {
        warn(u"小数点が入っています！"_s);
        return true;
    }
    return false;
}

bool CalcEngine::evaluateBinary()
{
    const QString left = m_answer.isEmpty() ? m_num1 : m_answer;
    // A refused operand stays where it was typed, so it can be corrected with BS.
    if ((m_ope == u"LCM"_s || m_ope == u"GCD"_s) && refuseWholeOperands(left, m_num2)) {
        // Needed because warn has just set state 0.
        m_inputMode = 2;
        return false;
    }
    const QString shiki = leftPart(m_ope) + m_ope + m_num2;
    m_shikiShown = shiki;
    QString result;
    if (!computeBinary(m_ope, NumberText::F_Read(left), NumberText::F_Read(m_num2), result))
        return false;
    takeResult(result, shiki);
    return true;
}

bool CalcEngine::computeBinary(const QString& symbol, double a, double b, QString& result)
{
    double value = 0;
    if (symbol == u"+"_s) {
        value = a + b;
    } else if (symbol == u"-"_s) {
        value = a - b;
    } else if (symbol == u"*"_s) {
        value = a * b;
    } else if (symbol == u"/"_s) {
        // 0 / 0 is reported as overflow (6), any other division by zero as error 11.
        if (b == 0) {
            fail(a == 0 ? 6 : 11);
            return false;
        }
        value = a / b;
    } else if (symbol == u"^"_s) {
        // A negative base with a fractional exponent gives NaN, reported below as error 5.
        value = std::pow(a, b);
    } else if (symbol == u"\\"_s || symbol == u"Mod"_s) {
        qint32 x = 0;
        qint32 y = 0;
        // Both operands are rounded to 32-bit integers first; either one out of range is overflow.
        if (!toInt32(a, x) || !toInt32(b, y)) {
            fail(6);
            return false;
        }
        if (y == 0) {
            fail(11);
            return false;
        }
        const bool overflow = x == std::numeric_limits<qint32>::min() && y == -1;
        if (symbol == u"\\"_s && overflow) {
            fail(6);
            return false;
        }
        value = symbol == u"\\"_s ? double(x / y) : (overflow ? 0.0 : double(x % y));
    } else {
        // Only LCM and GCD reach here, and refuseWholeOperands has held both to whole numbers from
        // 1 to 2^53. For 4 LCM 6 the gcd is 2, then 4 / 2 × 6 = 12; dividing first keeps the
        // quotient exact.
        const auto x = static_cast<std::uint64_t>(a);
        const auto y = static_cast<std::uint64_t>(b);
        const std::uint64_t gcd = euclid(x, y);
        value = symbol == u"GCD"_s ? double(gcd) : double(x / gcd) * double(y);
    }
    if (const int error = errorOf(value)) {
        fail(error);
        return false;
    }
    result = NumberText::F_Format(value);
    return true;
}

bool CalcEngine::refuseFunction(int button, double x)
{
    QString message;
    // 1! is never refused; 171! exceeds the double range, hence the limit of 170.
    if (button == Factorial && x != 1) {
        if (x < 0)
            message = u"不の値を計算することは出来ません！"_s;
        else if (x > 170)
            message = u"値が大きすぎます！"_s;
    } else if ((button == ASin || button == ACos) && x > 1) {
        message = u"１以下の値にして下さい！"_s;
    } else if (button == Exp && x > 709) {
        message = u"値が大きすぎます！"_s;
    } else if ((button == Log || button == Ln) && x <= 0) {
        message = u"ゼロ以上の値にして下さい！"_s;
    }
    if (message.isEmpty())
        return false;
    warn(message);
    return true;
}

bool CalcEngine::evaluateFunction(int button)
{
    const bool useAnswer = !m_answer.isEmpty();
    // The operand is the answer after a result, else the first operand, else 0.
    QString operand = useAnswer ? m_answer : (m_num1.isEmpty() ? u"0"_s : m_num1);
    // A trailing point is dropped, so "12." shows as "Sin(12)".
    if (operand.endsWith(u'.'))
        operand.chop(1);
    const double x = NumberText::F_Read(operand);
    if (refuseFunction(button, x))
        return false;
    // After a result, the previous expression is wrapped: an answer from "2+3" gives "Sin(2+3)".
    const QString shiki = symbolOf(button) + u'(' + (useAnswer ? m_prevShiki : operand) + u')';
    m_shikiShown = shiki;
    QString result;
    if (!computeFunction(button, x, result))
        return false;
    takeResult(result, shiki);
    return true;
}

bool CalcEngine::computeFunction(int button, double x, QString& result)
{
    using NumberText::Pi;
    // In degree mode, the input of sin, cos and tan is converted to radians, and the output of the
    // inverse functions back to degrees.
    const double angle = m_degrees ? x * Pi / 180 : x;
    const double toShown = m_degrees ? 180 / Pi : 1;
    double value = 0;
    // Trigonometric and hyperbolic results are formatted with F_FormatRounded, all others with
    // F_Format.
    bool rounded = true;
    switch (button) {
    case Sqrt:
        value = x < 0 ? std::nan("") : std::sqrt(x);
        rounded = false;
        break;
    case Reciprocal:
        if (x == 0) {
            fail(11);
            return false;
        }
        value = 1 / x;
        rounded = false;
        break;
    case Factorial: {
        value = factorial(static_cast<int>(NumberText::F_RoundEven(x)));
        rounded = false;
        break;
    }
    case Sin: value = std::sin(angle); break;
    case Cos: value = std::cos(angle); break;
    case Tan: value = std::tan(angle); break;
    case ASin:
    case ACos: {
        // ±1 has no tangent form; its arcsine is ±π/2 exactly.
        double arcsine = std::nan("");
        if (x == 1 || x == -1)
            arcsine = std::copysign(Pi / 2, x);
        else if (x > -1 && x < 1)
            arcsine = std::atan(x / std::sqrt(1 - x * x));
        // For 0.5 in degree mode, atan(0.5 / √0.75) is 30°, and ACos gives 90 − 30 = 60.
        value = arcsine * toShown;
        if (button == ACos)
            value = (m_degrees ? 90.0 : Pi / 2) - value;
        break;
    }
    case ATan: value = std::atan(x) * toShown; break;
    case Sinh: value = (std::exp(x) - std::exp(-x)) / 2; break;
    case Cosh: value = (std::exp(x) + std::exp(-x)) / 2; break;
    case Tanh: value = std::tanh(x); break;
    case Exp: value = std::exp(x); rounded = false; break;
    case Log: value = std::log(x) / std::log(10.0); rounded = false; break;
    // Ln is the remaining function.
    default: value = std::log(x); rounded = false; break;
    }
    if (const int error = errorOf(value)) {
        fail(error);
        return false;
    }
    result = rounded ? NumberText::F_FormatRounded(value) : NumberText::F_Format(value);
    return true;
}

void CalcEngine::takeResult(const QString& result, const QString& shiki)
{
    m_answer = result;
    m_prevShiki = shiki;
    m_shikiShown = shiki;
    m_num1.clear();
    m_ope.clear();
    m_num2.clear();
    m_shiki.clear();
    m_inputMode = 0;
}

void CalcEngine::warn(const QString& text)
{
    // Only the state changes; operands, operator and answer stay as they were.
    m_inputMode = 0;
    m_prompt.message(nullptr, text, MsgIcon::Exclamation);
}

void CalcEngine::fail(int errorNumber)
{
    m_prompt.message(nullptr, QString::number(errorNumber) + u"\r\n\r\n"_s + errorText(errorNumber),
                     MsgIcon::Exclamation);
    // The message reads, for example, "11", a blank line and the division text; afterwards
    // everything but the memories and the degree switch is cleared.
    clearAll();
}
