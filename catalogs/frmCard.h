#pragma once

#include "catalogs/frmCatalog.h"

class QRadioButton;
class QStackedWidget;

// Address cards: a personal page and a work page over each other, chosen by two option buttons.
class frmCard final : public frmCatalog {
    Q_OBJECT
public:
    explicit frmCard(SharedServices& services, QWidget* parent = nullptr);
    // 0 personal, 1 work.
    int page() const;
    void S_ShowPage(int page);

protected:
    QWidget* createForm() override;
    void showFieldOf(int field) override;

private:
    QStackedWidget* m_pages = nullptr;
    QRadioButton* m_optPage[2] = {};
};
