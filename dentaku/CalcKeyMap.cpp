/*
 * Turns a Qt key code and its modifiers into a CalcKeyAction, which names either a CalcEngine
 * button to press or a memory to store the answer in. F_ActionForKey tries the key against one
 * group after another in a fixed order: digits, operators and point, F1 to F12, the Equals keys,
 * Esc, Backspace, Shift with X to Z, and last the letters. Each helper below covers one group. A
 * key that no group claims leaves both fields at -1.
 */
#include "dentaku/CalcKeyMap.h"

#include "dentaku/CalcEngine.h"

#include <array>

namespace {

// The table is needed because the enum numbers keys in pad order, 7 8 9 first, so Key0 is 12, not
// 0. at() throws for a digit outside 0 to 9, but the caller only passes key - Qt::Key_0 for the
// ten digit keys.
int digitButton(int digit)
{
    static constexpr std::array<int, 10> buttons = {
        CalcEngine::Key0, CalcEngine::Key1, CalcEngine::Key2, CalcEngine::Key3, CalcEngine::Key4,
        CalcEngine::Key5, CalcEngine::Key6, CalcEngine::Key7, CalcEngine::Key8, CalcEngine::Key9};
    return buttons.at(static_cast<std::size_t>(digit));
}

// The main keyboard's operators and point count as the numeric pad's, for keyboards without one.
int operatorButton(int key)
{
    switch (key) {
    case Qt::Key_Slash: return CalcEngine::Divide;
    case Qt::Key_Asterisk: return CalcEngine::Multiply;
    case Qt::Key_Minus: return CalcEngine::Minus;
    case Qt::Key_Plus: return CalcEngine::Plus;
    case Qt::Key_Period: return CalcEngine::Point;
    default: return -1;
    }
}

int functionKeyButton(int key)
{
    // Indexed by F-key number from zero, the keys come in groups of four. F1 to F4 are integer
    // division, sine, arcsine and hyperbolic sine. F5 to F8 are Mod and the cosine set, and F9 to
    // F12 are Power and the tangent set. For example, F6 is index 5, which is Cos.
    static constexpr std::array<int, 12> buttons = {
        CalcEngine::IntDivide, CalcEngine::Sin, CalcEngine::ASin, CalcEngine::Sinh,
        CalcEngine::Mod, CalcEngine::Cos, CalcEngine::ACos, CalcEngine::Cosh,
        CalcEngine::Power, CalcEngine::Tan, CalcEngine::ATan, CalcEngine::Tanh};
    // Relies on Qt numbering F1 to F12 consecutively, and on the caller having checked that the
    // key lies in that range.
    return buttons.at(static_cast<std::size_t>(key - Qt::Key_F1));
}

int letterButton(int key)
{
    switch (key) {
    case Qt::Key_R: return CalcEngine::Sqrt;
    case Qt::Key_G: return CalcEngine::Reciprocal;
    case Qt::Key_F: return CalcEngine::Factorial;
    case Qt::Key_E: return CalcEngine::ConstE;
    case Qt::Key_P: return CalcEngine::ConstPi;
    case Qt::Key_X: return CalcEngine::MemX;
    case Qt::Key_Y: return CalcEngine::MemY;
    case Qt::Key_Z: return CalcEngine::MemZ;
    default: return -1;
    }
}

}  // namespace

CalcKeyAction CalcKeyMap::F_ActionForKey(int key, Qt::KeyboardModifiers modifiers)
{
    CalcKeyAction action;
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // The order of tests decides overlaps. Shift with X, Y or Z is caught before letterButton, so
    // it stores into memory 0 to 2 rather than pressing MemX to MemZ.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        action.button = digitButton(key - Qt::Key_0);
    else if (operatorButton(key) >= 0)
        action.button = operatorButton(key);
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        action.button = functionKeyButton(key);
    else if (key == Qt::Key_Shift || key == Qt::Key_Return || key == Qt::Key_Enter)
        action.button = CalcEngine::Equals;
    else if (key == Qt::Key_Escape)
        action.button = CalcEngine::Clear;
    else if (key == Qt::Key_Backspace)
        action.button = CalcEngine::BackSpace;
    else if (shift && key >= Qt::Key_X && key <= Qt::Key_Z)
        action.storeMemory = key - Qt::Key_X;
    else
        action.button = letterButton(key);
    return action;
}
