#pragma once

#include "catalogs/frmCatalog.h"

// CDs: one page of ten fields. A missing genre or title is only reported; the focus stays.
class frmCD final : public frmCatalog {
    Q_OBJECT
public:
    explicit frmCD(SharedServices& services, QWidget* parent = nullptr);

protected:
    QWidget* createForm() override;
    bool focusesRequiredField() const override { return false; }
};
