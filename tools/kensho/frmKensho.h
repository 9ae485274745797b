#pragma once

#include "tools/kensho/KenshoBook.h"

#include <QMainWindow>
#include <array>

struct SharedServices;
class IPrompt;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;

// "おうぼ帳": personal details for filling in prize-draw entry forms. A button per field copies
// its text to the clipboard; a click on the field's label edits the text. The texts are read
// from kensho.dat when the window opens and written back when it closes.
//
// Object names: "cboType", "lblTitle(0)" … "lblTitle(12)", "cmdCopy(0)" … "cmdCopy(12)"; menus
// "mnuFile" ("mnuEnd"), "mnuOption" ("mnuTop"), "mnuHelp".
class frmKensho : public QMainWindow {
    Q_OBJECT
public:
    explicit frmKensho(SharedServices& services, QWidget* parent = nullptr);
    ~frmKensho() override;

    // 0 "自宅", 1 "実家", 2 "会社・学校".
    void S_ShowSet(int set);
    void S_Copy(int field);
    void S_Edit(int field);
    void S_SetTop(bool top);
    void S_Help();

    int shownSet() const { return m_set; }
    const KenshoBook& book() const { return m_book; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCentre();
    void buildMenus();
    void placeOnScreen();
    void showCaption(int field);
    // False when the window should stay open after all.
    bool saveOnClose();

    SharedServices& m_services;
    IPrompt& m_prompt;
    KenshoBook m_book;
    int m_set = 0;

    QComboBox* m_cboType = nullptr;
    std::array<QLabel*, KenshoBook::kFields> m_lblTitle{};
    std::array<QPushButton*, KenshoBook::kFields> m_cmdCopy{};
    QAction* m_mnuTop = nullptr;
};
