#pragma once

#include "tools/text/TextDocument.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

struct SharedServices;
class FilePane;
class IPrompt;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QToolBar;
class clsTextBoxEX;

// The text editor "もじかき～": one plain text of up to 64 KB in two text areas on top of each
// other (area 0 without wrapping, area 1 wrapping at the right edge; one is visible), with its
// own file pane to open files with one click.
//
// The Edit menu's sub-menus "一括変換" (objectName "mnuEditConvert") and "挿入" ("mnuEditInsert")
// come from TextEditActions, the Search menu's "検索または置換(&F)" opens the find and replace
// dialog frmTextRep; all of them work on activeEditor() and its selection, and a change they make
// to its text is tracked like any other (changed flag, one level of undo). CheckSizeLimit asks
// the size question before a command that may lengthen the text.
class TextEditActions;
class frmTextRep;

class frmText : public QMainWindow {
    Q_OBJECT
public:
    explicit frmText(SharedServices& services, QWidget* parent = nullptr);
    ~frmText() override;

    // --- for the conversions, insertions and the find dialog ---
    // The visible text area, the one every command works on.
    QPlainTextEdit* activeEditor() const { return m_txtText.at(m_intTextIdx); }
    QPlainTextEdit* textArea(int index) const { return m_txtText.at(index); }
    // 0: the area without wrapping is visible, 1: the wrapping one.
    int intTextIdx() const { return m_intTextIdx; }
    TextDocument& document() { return m_doc; }
    // True when the operation may go on (see TextDocument::F_CheckSizeLimit).
    bool CheckSizeLimit(const QString& openingWords);
    QMenu* editMenu() const { return m_mnuEdit; }
    QMenu* convertMenu() const { return m_mnuConvert; }
    QMenu* insertMenu() const { return m_mnuInsert; }
    QAction* findAction() const { return m_actFind; }
    QAction* findNextAction() const { return m_actFindNext; }
    // The find dialog's strings, kept while the window lives.
    QString strFindText;
    QString strReplaceText;

    FilePane* filePane() const { return m_pane; }
    QString statusText() const;

    // --- commands ---
    void S_New();
    void S_Open();
    bool S_Save();
    bool S_SaveAs();
    void S_Exit();
    // Loads a file after the save question (file pane, drops); false when it did not load.
    bool S_OpenPath(const QString& path);
    // Loads a file without asking; false (document untouched) when it cannot be read.
    bool LoadFile(const QString& path);
    void S_Print();

    void S_Undo();
    void S_Cut();
    void S_Copy();
    void S_Paste();
    void S_Delete();
    void S_AddCut();
    void S_AddCopy();
    void S_SelectAll();
    void S_GoToLine();
    void S_GoToTop();
    void S_GoToEnd();

    // Opens the find and replace dialog with the kept strings (raised when it is open).
    void S_Find();
    // Finds the kept string again; without one, opens the dialog.
    void S_FindNext();

    void S_SetWrap(bool wrap);
    void S_WrapByBytes();
    void S_AddLineNumbers();
    void S_SetAllFiles(bool all);
    void S_SetFontSize(int entryIndex);
    void S_Help();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmText.cpp: the window and what it shows
    QWidget* buildCentre();
    QWidget* buildMarks();
    QPlainTextEdit* buildArea(int index);
    void showState();
    void updateStatus();
    void onAreaTextChanged(int index);
    void setAreaText(const QString& text);
    void focusArea();
    QString dialogFolder() const;

    // frmTextMenus.cpp
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildSearchMenu();
    void buildOptionMenu();
    void buildToolBar();
    QAction* addItem(QMenu* menu, const QString& caption, const QString& name, const QKeySequence& key,
                     void (frmText::*command)());

    // frmTextFile.cpp
    void onPaneFileClicked(const QString& path);
    bool areaDragEvent(QEvent* event);

    // frmTextEdit.cpp
    QString selectedText() const;
    bool areaEditable() const;
    bool areaKeyEvent(QEvent* event);

    SharedServices& m_services;
    IPrompt& m_prompt;
    TextEditActions* m_editActions = nullptr;
    QPointer<frmTextRep> m_findDialog;
    TextDocument m_doc;
    std::unique_ptr<clsTextBoxEX> m_textBoxEx;

    FilePane* m_pane = nullptr;
    std::array<QPlainTextEdit*, 2> m_txtText{};
    QStackedWidget* m_areas = nullptr;
    int m_intTextIdx = 0;
    qsizetype m_charCount = 0;
    QLabel* m_lblChange = nullptr;
    QLabel* m_lblReadOnly = nullptr;
    QLabel* m_lblMixedEnds = nullptr;
    QLabel* m_lblEncoding = nullptr;
    QLabel* m_lblStatus = nullptr;
    QComboBox* m_cboFontSize = nullptr;
    QToolBar* m_toolBar = nullptr;

    QMenu* m_mnuEdit = nullptr;
    QMenu* m_mnuConvert = nullptr;
    QMenu* m_mnuInsert = nullptr;
    QAction* m_actNew = nullptr;
    QAction* m_actOpen = nullptr;
    QAction* m_actSave = nullptr;
    QAction* m_actPrint = nullptr;
    QAction* m_actPrintSelection = nullptr;
    QAction* m_actUndo = nullptr;
    QAction* m_actCut = nullptr;
    QAction* m_actCopy = nullptr;
    QAction* m_actPaste = nullptr;
    QAction* m_actDelete = nullptr;
    QAction* m_actFind = nullptr;
    QAction* m_actFindNext = nullptr;
    QAction* m_actWrap = nullptr;
    QAction* m_actAllFiles = nullptr;
};
