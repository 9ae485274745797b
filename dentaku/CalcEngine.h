#pragma once

#include <QString>
#include <QStringList>
#include <array>

class IPrompt;

// The scientific calculator with immediate execution: one operation at a time, left to right,
// operands kept as the decimal text the user typed. It is driven by button indices, so the
// window, the keyboard and the tests all press the same buttons.
class CalcEngine {
public:
    // Button indices of the calculator's key pad.
    enum Button {
        Key7 = 0, Key8 = 1, Key9 = 2, Divide = 3, Key4 = 4, Key5 = 5, Key6 = 6, Multiply = 7,
        Key1 = 8, Key2 = 9, Key3 = 10, Minus = 11, Key0 = 12, Point = 13, Clear = 14, Plus = 15,
        Sqrt = 16, Reciprocal = 17, Factorial = 18, ConstE = 19, MemX = 20, MemY = 21, MemZ = 22,
        ConstPi = 23, IntDivide = 24, Mod = 25, Power = 26, Sin = 27, Cos = 28, Tan = 29,
        ASin = 30, ACos = 31, ATan = 32, Sinh = 33, Cosh = 34, Tanh = 35, Exp = 36, Log = 37,
        Ln = 38, Lcm = 39, Gcd = 40, Equals = 41, BackSpace = 42,
        ButtonCount = 43
    };

    explicit CalcEngine(IPrompt& prompt);

    static QString caption(int button);
    // The button a caption names (also "*" for "×" and "\" for integer division); -1 for none.
    static int buttonForCaption(const QString& caption);

    void press(int button);
    void storeMemory(int memory);   // 0 X, 1 Y, 2 Z
    void clearMemory(int memory);
    QString memory(int memory) const { return m_memory.at(memory); }
    void setDegrees(bool degrees) { m_degrees = degrees; }
    bool degrees() const { return m_degrees; }

    QString shiki() const { return m_shikiShown; }
    QString answer() const { return m_answer; }
    int inputMode() const { return m_inputMode; }

    void clearAll();

private:
    enum class Kind { Digit, Value, Binary, Function, Equals, BackSpace, Clear };
    static Kind kindOf(int button);

    void pressMode0(int button, Kind kind);
    void pressMode1(int button, Kind kind);
    void pressMode2(int button, Kind kind);
    void typeInto(QString& operand, int button, Kind kind);
    bool checkGcdLeft();
    void setOperator(int button);
    bool evaluateBinary();
    bool evaluateFunction(int button);
    bool refuseFunction(int button, double x);
    bool computeBinary(const QString& symbol, double a, double b, QString& result);
    bool computeFunction(int button, double x, QString& result);
    bool refuseWholeOperands(const QString& left, const QString& right);
    void takeResult(const QString& result, const QString& shiki);
    QString leftPart(const QString& symbol) const;
    void warn(const QString& text);
    void fail(int errorNumber);

    IPrompt& m_prompt;
    QString m_num1;
    QString m_ope;
    QString m_num2;
    QString m_answer;
    QString m_prevShiki;
    QString m_shiki;
    QString m_shikiShown;
    int m_inputMode = 0;
    bool m_degrees = true;
    std::array<QString, 3> m_memory{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
};
