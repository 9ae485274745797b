#pragma once

#include <QColor>
#include <optional>

class IPrompt;
class QWidget;

// The colour dialog with the sixteen basic colours preset as custom colours. Created by the
// window that uses it.
class clsColor {
public:
    explicit clsColor(IPrompt* prompt);

    // Opens on `defaultColor` (on white when it is black, so a first pick starts from paper);
    // returns the chosen colour, or nothing on Cancel so the caller keeps its own colour and
    // black stays a choice. The dialog itself cannot fail, so `showError` has nothing to report.
    std::optional<QColor> F_GetColorDialog(QWidget* owner, const QColor& defaultColor,
                                           bool showError = true) const;

private:
    IPrompt* m_prompt;
};
