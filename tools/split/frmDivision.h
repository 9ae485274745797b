#pragma once

#include "tools/split/DivisionSettings.h"
#include "tools/split/FileSplitter.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>

struct SharedServices;
class IPrompt;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class ElidedLabel;
class clsPrgBar;

// The file splitter "簡易ファイル分割": a file dropped on its large label is cut into numbered
// pieces of the chosen size, with join scripts beside them. The split runs one block per turn
// of the event loop, so the window keeps painting and its stop button works.
//
// Object names: "lblDrop", "cboSize", "txtSize", "lblMB", "fraPath", "optPath(0)" (the source's
// folder), "optPath(1)" (the chosen folder), "lblPath", "cmdPath" ("..."), "cmdSpFolder(0)"
// (desktop), "cmdSpFolder(1)" (documents), "chkLeave", "cmdStop"; menus "mnuFile" with
// "mnuFileEnd", "mnuOption" with "mnuSize(0)" … "mnuSize(6)", "mnuPath(0)", "mnuPath(1)",
// "mnuLeave", "mnuFolder", "mnuTop", and "mnuHelp".
class frmDivision : public QMainWindow {
    Q_OBJECT
public:
    explicit frmDivision(SharedServices& services, QWidget* parent = nullptr);
    ~frmDivision() override;

    // What a drop of these paths does: the checks, the question and the start of the split.
    void S_DropFiles(const QStringList& paths);
    void S_SetSizeIndex(int index);
    void S_SetSameFolder(bool same);
    void S_SetKeepExtension(bool keep);
    void S_ChooseFolder();
    void S_SetSpecialFolder(int kind);
    void S_SetTop(bool top);
    void S_Stop();
    void S_Help();

    bool isSplitting() const;
    int sizeIndex() const { return m_sizeIndex; }
    QString loadCaption() const { return m_caption; }

Q_SIGNALS:
    // The split that was running has ended, in whatever way; its message has been shown.
    void splitEnded(FileSplitter::State state);
    // A piece was finished; the caption and the bar show this percentage.
    void progressShown(int percent);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmDivisionLayout.cpp
    QWidget* buildCentre();
    QWidget* buildSizeRow(QWidget* parent);
    QWidget* buildPathFrame(QWidget* parent);
    void buildMenus();
    QToolButton* specialFolderButton(int kind, QWidget* parent);

    // frmDivision.cpp
    void applySettings();
    bool outputFolderUsable() const;
    void startSplit(const QString& source);
    void runSteps();
    void endSplit();
    void lock(bool locked);
    void showProgress();
    void warnIfUnsaved(const QString& error);
    void setDesignatedFolder(const QString& folder);

    SharedServices& m_services;
    IPrompt& m_prompt;
    DivisionSettings m_settings;
    FileSplitter m_splitter;
    std::unique_ptr<clsPrgBar> m_progress;
    QTimer* m_stepTimer = nullptr;
    QString m_caption;
    int m_sizeIndex = 0;

    QLabel* m_lblDrop = nullptr;
    QComboBox* m_cboSize = nullptr;
    QLineEdit* m_txtSize = nullptr;
    std::array<QRadioButton*, 2> m_optPath{};
    ElidedLabel* m_lblPath = nullptr;
    QPushButton* m_cmdPath = nullptr;
    std::array<QToolButton*, 2> m_cmdSpFolder{};
    QCheckBox* m_chkLeave = nullptr;
    QPushButton* m_cmdStop = nullptr;
    QMenu* m_mnuFile = nullptr;
    QMenu* m_mnuOption = nullptr;
    std::array<QAction*, 7> m_mnuSize{};
    std::array<QAction*, 2> m_mnuPath{};
    QAction* m_mnuLeave = nullptr;
    QAction* m_mnuTop = nullptr;
};
