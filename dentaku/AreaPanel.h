#pragma once

#include <QWidget>
#include <array>

class IPrompt;
class QLineEdit;
class QPushButton;
class SelectOnEntry;
class ShapePicture;

// The area and volume frame: six length fields, eleven shape buttons, the result and a
// picture of the chosen shape.
class AreaPanel : public QWidget {
    Q_OBJECT
public:
    AreaPanel(IPrompt& prompt, QWidget* parent = nullptr);

    void calculate(int shape);
    void clear();
    // Into the first field, its value selected.
    void enterFirst();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFields();
    QWidget* buildShapes();
    QWidget* buildResult();

    IPrompt& m_prompt;
    std::array<QLineEdit*, 6> m_fields{};
    std::array<QPushButton*, 11> m_shapes{};
    QLineEdit* m_name = nullptr;
    QLineEdit* m_kind = nullptr;
    QLineEdit* m_result = nullptr;
    ShapePicture* m_picture = nullptr;
    SelectOnEntry* m_selecting = nullptr;
};
