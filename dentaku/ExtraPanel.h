#pragma once

#include <QWidget>

class IPrompt;
class QLabel;
class QLineEdit;
class SelectOnEntry;

// The extra frame: base conversions, the prime test and the leap-year test on one value.
class ExtraPanel : public QWidget {
    Q_OBJECT
public:
    ExtraPanel(IPrompt& prompt, QWidget* parent = nullptr);

    void clear();
    // Into the value box, its text selected.
    void enterFirst();

private:
    void addButton(class QGridLayout* grid, int index, const QString& caption, const QString& tip);
    void run(int index);

    IPrompt& m_prompt;
    QLineEdit* m_value = nullptr;
    QLabel* m_answer = nullptr;
    SelectOnEntry* m_selecting = nullptr;
};
