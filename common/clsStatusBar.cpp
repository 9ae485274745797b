/*
 * Creates one status bar for a window and places it by the window's kind: as a QMainWindow's own
 * bar, as the last row of a vertical box or grid layout, or as a plain child that
 * S_ReSizeStatusBar moves to the bottom. The bar holds one stretching label for its text.
 */
#include "common/clsStatusBar.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

bool isVerticalBox(const QLayout* layout)
{
    const auto* box = qobject_cast<const QBoxLayout*>(layout);
    return box
        && (box->direction() == QBoxLayout::TopToBottom
            || box->direction() == QBoxLayout::BottomToTop);
}

// Adds the bar as the last row of a layout that has rows; false when the layout has none.
bool addToLayout(QLayout* layout, QStatusBar* bar)
{
    if (isVerticalBox(layout)) {
        auto* box = static_cast<QBoxLayout*>(layout);
        // In a bottom-to-top box index 0 is drawn lowest, so inserting there puts the bar at the
        // bottom.
        if (box->direction() == QBoxLayout::BottomToTop)
            box->insertWidget(0, bar);
        else
            box->addWidget(bar);
        return true;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // rowCount() is the first free row; the span covers every column, at least one for an
        // empty grid.
        grid->addWidget(bar, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
        return true;
    }
    return false;
}

} // namespace

clsStatusBar::~clsStatusBar()
{
    delete m_bar.data();
}

bool clsStatusBar::F_CreateStatusBar(QWidget* window, bool sizeGrip, bool /*showError*/)
{
    if (!window || m_created)
        return false;
    // Set before the bar exists and never cleared, so the bar being deleted later does not allow a
    // second bar.
    m_created = true;

    auto* bar = new QStatusBar(window);
    bar->setObjectName(u"statusBar"_s);
    bar->setSizeGripEnabled(sizeGrip);
    // A permanent label, not showMessage(): status tips of menus would wipe a temporary message.
    auto* firstPart = new QLabel(bar);
    firstPart->setObjectName(u"statusBarPart0"_s);
    bar->addWidget(firstPart, 1);
    m_bar = bar;
    m_firstPart = firstPart;

    if (auto* mainWindow = qobject_cast<QMainWindow*>(window)) {
        mainWindow->setStatusBar(bar);
    } else if (!addToLayout(window->layout(), bar)) {
        m_placedByHand = true;
        S_ReSizeStatusBar(window);
    }
    bar->show();
    return true;
}

void clsStatusBar::S_SetTextStatusBar(const QString& text)
{
    if (m_firstPart)
        m_firstPart->setText(text);
}

void clsStatusBar::S_ReSizeStatusBar(QWidget* window)
{
    if (!window || !m_bar || !m_placedByHand || m_bar->parentWidget() != window)
        return;
    const QRect client = window->contentsRect();
    const int height = m_bar->sizeHint().height();
    // bottom() is the last pixel row, so client rows 0..299 with height 22 give top 278.
    m_bar->setGeometry(client.left(), client.bottom() + 1 - height, client.width(), height);
    m_bar->raise();
}
