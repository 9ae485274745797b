#include "common/clsPrgBar.h"

#include <QColor>
#include <QPalette>
#include <QProgressBar>

#include <cstdlib>

using namespace Qt::StringLiterals;

clsPrgBar::~clsPrgBar()
{
    Destroy();
}

void clsPrgBar::SetParentObject(QWidget* parent)
{
    m_parent = parent;
}

void clsPrgBar::Create(int left, int top, int width, int height, bool /*smooth*/, bool vertical)
{
    if (!m_parent)
        return;
    Destroy();
    auto* bar = new QProgressBar(m_parent);
    bar->setObjectName(u"progressBar"_s);
    // The bar shows progress by its length alone, with no percentage text beside it.
    bar->setTextVisible(false);
    bar->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    bar->setGeometry(left, top, width, height);
    m_bar = bar;
    showInBar();
    bar->show();
}

void clsPrgBar::SetRange(int maximum, int minimum)
{
    if (maximum > 0)
        m_max = maximum;
    if (m_min < m_max)
        m_min = minimum;
    showInBar();
}

void clsPrgBar::Value(int value)
{
    // Compared one bound at a time: the range rules can leave the minimum above the maximum,
    // where a two-sided clamp would be undefined.
    if (value < m_min)
        value = m_min;
    if (value > m_max)
        value = m_max;
    m_value = value;
    showInBar();
}

int clsPrgBar::Value() const
{
    const qint64 maximum = std::llabs(qint64(m_max));
    if (maximum == 0)
        return 0;
    return int(qint64(m_value) * 100 / maximum);
}

void clsPrgBar::SetBarColor(const QColor& color)
{
    if (!m_bar)
        return;
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Highlight, color);
    m_bar->setPalette(palette);
}

void clsPrgBar::SetBackColor(const QColor& color)
{
    if (!m_bar)
        return;
    // Styles paint the groove from Base or Window depending on the style; set both.
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    m_bar->setPalette(palette);
}

void clsPrgBar::Destroy()
{
    delete m_bar.data();
}

void clsPrgBar::showInBar()
{
    if (!m_bar)
        return;
    // QProgressBar cannot hold a reversed range (it shows an empty bar then), and it ignores a
    // value outside its range, so the stored value is shown clamped to what the bar holds.
    const int maximum = qMax(m_min, m_max);
    m_bar->setRange(m_min, maximum);
    m_bar->setValue(qBound(m_min, m_value, maximum));
}
