#pragma once

#include <Qt>

// What a key press means on the calculator's key pad.
struct CalcKeyAction {
    int button = -1;       // the button to press, -1 for none
    int storeMemory = -1;  // 0 X, 1 Y, 2 Z: Shift with the memory's letter stores the answer
};

class CalcKeyMap {
public:
    // Digits and the operators and point of both keyboards, Esc, Backspace, F1-F12, the
    // function letters, and Shift on its own or Enter for "=".
    static CalcKeyAction F_ActionForKey(int key, Qt::KeyboardModifiers modifiers);
};
