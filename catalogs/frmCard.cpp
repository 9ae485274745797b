/*
 * Builds the address-card window: fields 0 to 17 go on a personal page and the fields from 18 up
 * go on a work page, both held in a stacked widget whose visible page follows two radio buttons.
 * S_ShowPage and showFieldOf only check a button, and that button's toggled handler switches the
 * page, so the buttons and the page shown stay in step.
 */
#include "catalogs/frmCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The first field on the work page; every field below it belongs to the personal page.
constexpr int kFirstWorkField = 18;

} // namespace

frmCard::frmCard(SharedServices& services, QWidget* parent)
    : frmCatalog(services, CatalogLayout::of(CatalogKind::Card), parent)
{
    setObjectName(u"frmCard"_s);
    load();
}

QWidget* frmCard::createForm()
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto* choice = new QHBoxLayout;
    const QStringList captions{u"個人情報"_s, u"勤務先情報"_s};
    for (int i = 0; i < 2; ++i) {
        m_optPage[i] = new QRadioButton(captions.at(i));
        m_optPage[i]->setObjectName(u"optPage(%1)"_s.arg(i));
        m_optPage[i]->setToolTip(captions.at(i));
        // toggled also fires for the button being switched off, so only the one switched on
        // changes the page.
        connect(m_optPage[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                m_pages->setCurrentIndex(i);
        });
        choice->addWidget(m_optPage[i]);
    }
    choice->addStretch(1);
    choice->addWidget(positionLabel());
    column->addLayout(choice);

    m_pages = new QStackedWidget;
    QList<int> personal;
    QList<int> work;
    for (int field = 0; field < kFirstWorkField; ++field)
        personal.append(field);
    for (int field = kFirstWorkField; field < 31; ++field)
        work.append(field);
    m_pages->addWidget(fieldGrid(personal, 2));
    m_pages->addWidget(fieldGrid(work, 2));
    m_pages->widget(0)->setObjectName(u"fraPersonal"_s);
    m_pages->widget(1)->setObjectName(u"fraWork"_s);
    column->addWidget(m_pages, 1);
    // Checked only after m_pages exists, because the toggled handler it fires calls m_pages.
    m_optPage[0]->setChecked(true);

    setRightAligned({3});
    setToolTipOf({7, 8}, u"住所"_s);
    return form;
}

int frmCard::page() const
{
    return m_pages->currentIndex();
}

void frmCard::S_ShowPage(int index)
{
    m_optPage[index]->setChecked(true);
}

void frmCard::showFieldOf(int field)
{
    // Field 20 shows the work page (1) and field 5 the personal page (0).
    S_ShowPage(field >= kFirstWorkField ? 1 : 0);
}
