/*
 * Movie catalog window: hands frmCatalog the movie layout, loads it, and builds a single-page form
 * with per-field alignment and tool tips.
 */
#include "catalogs/frmMovie.h"

using namespace Qt::StringLiterals;

frmMovie::frmMovie(SharedServices& services, QWidget* parent)
    : frmCatalog(services, CatalogLayout::of(CatalogKind::Movie), parent)
{
    setObjectName(u"frmMovie"_s);
    load();
}

QWidget* frmMovie::createForm()
{
    QWidget* form = singlePageForm(17);
    setRightAligned({4, 6});
    setToolTipOf({10, 11, 12, 13, 14}, u"共演"_s);
    return form;
}
