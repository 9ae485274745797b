#pragma once

#include "common/clsStatusBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <array>

class AreaPanel;
class CalcPad;
class ExtraPanel;
class IPrompt;
struct SharedServices;
class QAction;
class QComboBox;
class QStackedWidget;

// The calculator window: three modes (scientific calculator, areas and volumes, extras) chosen
// from a list or the menu, with the focused control's tool tip in the status bar.
class frmCalc : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCalc(SharedServices& services, QWidget* parent = nullptr);
    ~frmCalc() override;

    static QString caption(const QDate& today);
    void S_SetMode(int mode);
    int mode() const;
    CalcPad* calcPad() const { return m_calc; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenus();
    QWidget* buildCentre();
    void showToolTipOf(QWidget* widget);
    bool handleKey(const class QKeyEvent& key);
    void S_OpenHelp();

    SharedServices& m_services;
    IPrompt& m_prompt;
    clsStatusBar m_statusBar;
    QComboBox* m_modeList = nullptr;
    QStackedWidget* m_frames = nullptr;
    CalcPad* m_calc = nullptr;
    AreaPanel* m_area = nullptr;
    ExtraPanel* m_extra = nullptr;
    std::array<QAction*, 3> m_modeItems{};
    bool m_activated = false;
    QMetaObject::Connection m_focusWatch;
};
