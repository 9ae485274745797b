#pragma once

#include "archive/ArchiveCreator.h"

#include <QDialog>
#include <QStringList>
#include <array>

struct SharedServices;
class IPrompt;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The modal dialog that packs one folder's contents or one file into a new archive.
//
// Object names: "lblMoto" (what is packed), "txtFolder" (the destination), "cmdPath" ("..."),
// "cmdSpFolder(0)" (desktop), "cmdSpFolder(1)" (documents), "txtName", "cboKind", "cmdComp",
// "cmdCancel".
class frmComp : public QDialog {
    Q_OBJECT
public:
    explicit frmComp(SharedServices& services, QWidget* parent = nullptr);
    ~frmComp() override;

    // Prepares the dialog for the source (intMode 0 a folder, 1 a file) and shows it modally;
    // returns once it has closed.
    void S_OpenForm(const QString& strMotoPath, int intMode);
    // The preparation alone, for callers that show the dialog themselves.
    void S_Prepare(const QString& strMotoPath, int intMode);

    void S_SetKind(int index);
    void S_ChooseFolder();
    void S_SetSpecialFolder(int kind);
    // "圧縮(&A)": checks, the overwrite question, the run, its message, and closing.
    void S_Compress();

    QString folder() const { return m_folder; }
    int kind() const { return m_kind; }
    bool isRunning() const { return m_creator.state() == ArchiveCreator::State::Running; }
    // The last run: true when the archive was made.
    bool succeeded() const { return m_succeeded; }
    // The command line of the last run and every entry it left out, for the error log.
    const QStringList& log() const { return m_log; }

public Q_SLOTS:
    void reject() override;

Q_SIGNALS:
    // One step of a run has been taken; tests stop a run from here.
    void stepTaken(int entriesDone);

private:
    void buildControls();
    QToolButton* specialFolderButton(int kind);
    void setFolder(const QString& folder);
    void runCreator();
    void lock(bool locked);

    SharedServices& m_services;
    IPrompt& m_prompt;
    ArchiveCreator m_creator;
    QString m_source;
    QString m_folder;
    int m_mode = 0;
    int m_kind = 0;
    bool m_succeeded = false;
    QStringList m_log;

    QLabel* m_lblMoto = nullptr;
    QLineEdit* m_txtFolder = nullptr;
    QPushButton* m_cmdPath = nullptr;
    std::array<QToolButton*, 2> m_cmdSpFolder{};
    QLineEdit* m_txtName = nullptr;
    QComboBox* m_cboKind = nullptr;
    QPushButton* m_cmdComp = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
