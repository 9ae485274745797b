#pragma once

#include "mousebot/MouseStep.h"

#include <QMainWindow>
#include <QRect>

#include <optional>

struct SharedServices;
class GlobalKey;
class IMouseInput;
class MouseRunner;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class RunTicker;
class UpDownButton;

// The mouse automation window: the step list with its editing commands, the run with its
// passes, pause and stop, and the script files.
class frmMousebot : public QMainWindow {
    Q_OBJECT
public:
    // What the window works with besides the shared services: where input goes and where the
    // pointer is, the pause key, what drives a run, the work area that bounds positions
    // (nothing when it could not be read) and whether the desktop is a Wayland session.
    struct Devices {
        IMouseInput& input;
        GlobalKey& pauseKey;
        RunTicker& ticker;
        std::optional<QRect> workArea;
        bool wayland = false;
    };

    frmMousebot(SharedServices& services, const Devices& devices, QWidget* parent = nullptr);
    ~frmMousebot() override;

    void S_Add();
    void S_MoveUp();
    void S_MoveDown();
    void S_Delete();
    void S_Clear();
    void S_Run();
    void S_Pause();
    void S_Stop();
    void S_Save();
    void S_Load();
    void S_SetPointerPosition();

    // The list lines in order.
    QStringList lines() const;
    const MouseRunner& runner() const { return *m_runner; }
    QRect bounds() const { return m_bounds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    QWidget* buildSettings();
    QWidget* buildListArea();
    QWidget* buildRunRow();
    void buildMenus();
    void buildSpinButtons();
    void showSession(const QString& grabProblem = {});
    QLineEdit* numberBox(const QString& name, const QString& tip, int width);
    void updateCaption();
    void onPauseKey();
    void onRunFinished();
    void setIdle();
    void restoreAfterRun();
    QList<MouseStep> stepTable() const;
    QList<bool> selection() const;
    void setLines(const QStringList& lines, const QList<bool>& selected);
    int boxNumber(const QLineEdit* box) const;
    bool warnAt(const QString& text, QWidget* focus);
    QString fileFolder() const;

    SharedServices& m_services;
    Devices m_devices;
    QRect m_bounds;  // inclusive left, top, right, bottom of allowed positions
    MouseRunner* m_runner = nullptr;
    QTimer* m_captionTimer = nullptr;

    QLineEdit* m_seconds = nullptr;
    QLineEdit* m_tenths = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QComboBox* m_kind = nullptr;
    QPushButton* m_add = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_loop = nullptr;
    QComboBox* m_exeFlag = nullptr;
    QPushButton* m_exe[3] = {};
    QLabel* m_remaining = nullptr;
    QLabel* m_session = nullptr;
    QList<UpDownButton*> m_spins;
    bool m_canRun = true;
};
