#pragma once

#include "catalogs/frmCatalog.h"

// Movies: one page of seventeen fields.
class frmMovie final : public frmCatalog {
    Q_OBJECT
public:
    explicit frmMovie(SharedServices& services, QWidget* parent = nullptr);

protected:
    QWidget* createForm() override;
};
