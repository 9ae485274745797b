#pragma once

#include "dentaku/CalcEngine.h"

#include <QWidget>
#include <array>

class IPrompt;
class LeftElidedLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The scientific calculator's frame: the "式" and "答え" lines, the key pad, the memories and
// the angle unit. The engine does the work; this frame only shows it.
class CalcPad : public QWidget {
    Q_OBJECT
public:
    CalcPad(IPrompt& prompt, QWidget* parent = nullptr);

    // As from the keyboard: the button gets the focus and is clicked.
    void pressButton(int button);
    void storeMemory(int memory);
    void enterFirst();
    const CalcEngine& engine() const { return m_engine; }

private:
    QWidget* buildDisplay();
    QWidget* buildKeys();
    QWidget* buildMemories();
    QWidget* buildAngle();
    void refresh();

    CalcEngine m_engine;
    QLineEdit* m_shiki = nullptr;
    QLineEdit* m_answer = nullptr;
    QRadioButton* m_deg = nullptr;
    std::array<QPushButton*, CalcEngine::ButtonCount> m_keys{};
    std::array<QPushButton*, 3> m_store{};
    std::array<LeftElidedLabel*, 3> m_memories{};
};
