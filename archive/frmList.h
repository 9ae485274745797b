#pragma once

#include <QDialog>

class ArchiverSet;

// The list of back-ends "DLL 一覧(ESC キーで終了)": one row per library, its version or "なし".
//
// Object names: "lstDll", "cmdOK", "cmdWeb" (hidden: there is no page to fetch libraries from).
class frmList : public QDialog {
    Q_OBJECT
public:
    explicit frmList(const ArchiverSet& set, QWidget* parent = nullptr);
};
