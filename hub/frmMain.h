#pragma once

#include "common/SharedServices.h"
#include "hub/clsMemory.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class ElidedLabel;
class QMenu;
class QRadioButton;
class QStackedLayout;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class RunturePage;

// The hub: the tool page and the launcher page, the clock, the memory meter, the tray mode.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    using ToolWindowFactory = std::function<QWidget*(SharedServices&)>;

    explicit frmMain(SharedServices& services, QWidget* parent = nullptr);
    ~frmMain() override;

    SharedServices& services() { return m_services; }
    RunturePage* launcherPage() const { return m_runture; }

    // Tool windows are made by the factory registered under their window name, on first use.
    void registerToolWindow(const QString& name, ToolWindowFactory factory);
    // Opens the tool of a grid index (0..19) or the game (20), as button and menu do.
    void S_GoTool(int index);
    QWidget* toolWindow(const QString& name) const { return m_toolWindows.value(name); }

    // The clock and memory meter's tick, also run once at start-up.
    void S_Tick();
    void S_SetMemoryMeter(std::optional<int> percent);
    // The window icon design: 0 is "アイコン１", 1 "アイコン２"; stored in the settings file.
    void S_SetIconDesign(int design, bool store);
    int iconDesign() const { return m_iconDesign; }
    static QIcon F_DesignIcon(int design);
    // A picture of the hub, from the bitmaps rendered for it at build time.
    static QIcon F_Picture(const QString& name);

    // Opens files given from outside: text in the editor, pictures in the painter, archives in
    // the archive program; says which files it could not open.
    void S_OpenFiles(const QStringList& paths);

    void S_ToTray();
    void S_CreateShortcut();
    void S_OpenTextFile(const QString& fileName, const QString& missingMessage);
    void S_ShowAbout();
    // The exit path's question to the tool windows: each open one but `except` is asked to close
    // through its own path; false when one refused.
    bool F_CloseToolWindows(const QWidget* except = nullptr);
    // True from the moment the hub starts ending until a tool window cancels it.
    bool isEnding() const { return m_ending; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The clock and the memory meter run only while someone can see them.
    void followVisibility();
    QWidget* buildModeButtons();
    QFrame* buildToolPage();
    RunturePage* buildLauncherPage();
    QWidget* buildClock();
    QWidget* buildMemoryMeter();
    void buildMenus();
    QMenu* buildToolMenu();
    void showPage(int page);
    QWidget* openToolWindow(int index);
    void openArchives(const QStringList& archives);
    void startProgram(int index);
    void showTrayMenu();

    SharedServices& m_services;
    clsMemory m_memory;
    QHash<QString, ToolWindowFactory> m_factories;
    QHash<QString, QPointer<QWidget>> m_toolWindows;

    QList<QRadioButton*> m_optMode;
    QStackedLayout* m_pages = nullptr;
    QList<QToolButton*> m_cmdGo;
    ElidedLabel* m_lblGoTitle = nullptr;
    QLabel* m_lblDate = nullptr;
    QLabel* m_lblTime = nullptr;
    QLabel* m_lblMemory = nullptr;
    QFrame* m_picCont = nullptr;
    QWidget* m_picMemory = nullptr;
    QTimer* m_timer = nullptr;
    RunturePage* m_runture = nullptr;

    QMenu* m_mnuGo = nullptr;
    QAction* m_mnuTray = nullptr;
    QAction* m_mnuTraySeparator = nullptr;
    QList<QAction*> m_mnuFileIcon;
    QSystemTrayIcon* m_tray = nullptr;
    int m_iconDesign = 0;
    bool m_ending = false;
};
