#include "catalogs/frmCD.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmCD::frmCD(SharedServices& services, QWidget* parent)
    : frmCatalog(services, CatalogLayout::of(CatalogKind::CD), parent)
{
    setObjectName(u"frmCD"_s);
    load();
}

QWidget* frmCD::createForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(positionLabel());
    column->addLayout(top);
    QList<int> fields;
    for (int field = 0; field < 10; ++field)
        fields.append(field);
    column->addWidget(fieldGrid(fields, 2), 1);
    setRightAligned({4, 5, 6});
    return form;
}
