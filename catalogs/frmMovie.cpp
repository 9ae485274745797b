#include "catalogs/frmMovie.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmMovie::frmMovie(SharedServices& services, QWidget* parent)
    : frmCatalog(services, CatalogLayout::of(CatalogKind::Movie), parent)
{
    setObjectName(u"frmMovie"_s);
    load();
}

QWidget* frmMovie::createForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(positionLabel());
    column->addLayout(top);
    QList<int> fields;
    for (int field = 0; field < 17; ++field)
        fields.append(field);
    column->addWidget(fieldGrid(fields, 2), 1);
    setRightAligned({4, 6});
    setToolTipOf({10, 11, 12, 13, 14}, u"共演"_s);
    return form;
}
