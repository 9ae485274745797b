/*
 * Builds the CD window as one page of fields 0 to 9, with fields 4, 5 and 6 right-aligned.
 */
#include "catalogs/frmCD.h"

using namespace Qt::StringLiterals;

frmCD::frmCD(SharedServices& services, QWidget* parent)
    : frmCatalog(services, CatalogLayout::of(CatalogKind::CD), parent)
{
    setObjectName(u"frmCD"_s);
    // Called here, after the base part is built, so that load reaches this class's createForm.
    load();
}

QWidget* frmCD::createForm()
{
    QWidget* form = singlePageForm(10);
    setRightAligned({4, 5, 6});
    return form;
}
