#pragma once

#include <QDialog>

class BrickRecords;

// Every stage's best and the best total, white on black; "戻る(&B)" or Esc closes it.
class frmRanking : public QDialog {
    Q_OBJECT
public:
    explicit frmRanking(const BrickRecords& records, QWidget* parent = nullptr);
};
