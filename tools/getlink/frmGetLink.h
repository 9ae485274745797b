#pragma once

#include "tools/getlink/LinkExtractor.h"

#include <QMainWindow>
#include <QStringList>
#include <array>

struct SharedServices;
class IPrompt;
class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class UpDownButton;

// The link extractor "あみひろい": the link targets of an HTML text that look like file names,
// one per line, and lists of numbered file names. The extraction runs a few links per turn of
// the event loop, so the window keeps painting and Esc stops it.
//
// Object names: "txtSource", "txtResult", "chkHtml", "chkCom", "chkPrefix", "txtPrefix",
// "txtNumber", "txtStart", "txtEnd", "optTarget(0)" (file name), "optTarget(1)" (extension),
// "fraForm" with "optForm(0)" (zero-padded) and "optForm(1)" (plain), buttons "cmdOpen",
// "cmdGet", "cmdSave", "cmdClear(0)" (source), "cmdClear(1)" (result), "cmdClear(2)" (both),
// "cmdNumber"; menus "mnuFile" ("mnuOpen", "mnuGet", "mnuSave", "mnuEnd"), "mnuEdit"
// ("mnuClear(0)" … "mnuClear(2)"), "mnuOption" ("mnuHtml", "mnuCom"), "mnuHelp".
class frmGetLink : public QMainWindow {
    Q_OBJECT
public:
    explicit frmGetLink(SharedServices& services, QWidget* parent = nullptr);
    ~frmGetLink() override;

    void S_Extract();
    void S_Stop();
    void S_Number();
    void S_Open();
    void S_Save();
    // 0 the source, 1 the result, 2 everything; asks first.
    void S_Clear(int kind);
    void S_DropFiles(const QStringList& paths);
    void S_SetIgnoreHtml(bool on);
    void S_SetIgnoreCom(bool on);
    void S_SetPrefix(bool on);
    void S_SetTarget(int target);
    void S_Help();

    bool isExtracting() const;
    QString loadCaption() const { return m_caption; }

Q_SIGNALS:
    // The extraction that was running has ended and its result is in the result box.
    void extractionEnded(LinkExtractor::State state);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmGetLinkLayout.cpp
    QWidget* buildCentre();
    QWidget* buildTextColumn(QWidget* parent);
    QWidget* buildOptionColumn(QWidget* parent);
    QGroupBox* buildNumbering(QWidget* parent);
    void buildMenus();

    // frmGetLink.cpp
    void runSteps();
    void endExtraction();
    void lock(bool locked);
    void readSource(const QString& path);
    void leavePrefix();
    void clampNumberBox(QLineEdit* box);

    SharedServices& m_services;
    IPrompt& m_prompt;
    LinkExtractor m_extractor;
    QTimer* m_stepTimer = nullptr;
    QString m_caption;

    QPlainTextEdit* m_txtSource = nullptr;
    QPlainTextEdit* m_txtResult = nullptr;
    QCheckBox* m_chkHtml = nullptr;
    QCheckBox* m_chkCom = nullptr;
    QCheckBox* m_chkPrefix = nullptr;
    QLineEdit* m_txtPrefix = nullptr;
    QLineEdit* m_txtNumber = nullptr;
    QLineEdit* m_txtStart = nullptr;
    QLineEdit* m_txtEnd = nullptr;
    UpDownButton* m_updStart = nullptr;
    UpDownButton* m_updEnd = nullptr;
    std::array<QRadioButton*, 2> m_optTarget{};
    std::array<QRadioButton*, 2> m_optForm{};
    QGroupBox* m_fraForm = nullptr;
    QPushButton* m_cmdOpen = nullptr;
    QPushButton* m_cmdGet = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdNumber = nullptr;
    std::array<QPushButton*, 3> m_cmdClear{};
    QMenu* m_mnuFile = nullptr;
    QMenu* m_mnuEdit = nullptr;
    QAction* m_mnuHtml = nullptr;
    QAction* m_mnuCom = nullptr;
    std::array<QAction*, 3> m_mnuClear{};
};
