#pragma once

#include <QWidget>

class QButtonGroup;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// The details window "ファイル詳細情報": the error log of extraction runs, kept until cleared,
// and a dump of the first bytes of the file last shown. Closing it only hides it.
//
// Object names: "optView(0)" (log), "optView(1)" (dump), "lstLog", "cmdClear", "lblHeader",
// "txtDump".
class frmSub : public QWidget {
    Q_OBJECT
public:
    explicit frmSub(QWidget* parent = nullptr);

    // Appends every CR LF separated line of the log, empty ones included; a text without a
    // line break adds nothing.
    void S_DispErrLog(const QString& strErrLog);
    void S_SetDump(const QString& dump);
    // 0 the log, 1 the dump.
    void S_ShowView(int view);
    int currentView() const;

Q_SIGNALS:
    void hiddenByUser();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QButtonGroup* m_views = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_lstLog = nullptr;
    QPlainTextEdit* m_txtDump = nullptr;
};
