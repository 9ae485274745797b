/*
 * Sets item size hints for one view: the height, when set, replaces the style's, and the width is
 * raised to the minimum. Each setter lays the view out again, so lines that already exist take the
 * new size.
 */
#include "common/ListLineDelegate.h"

#include <QAbstractItemView>

ListLineDelegate::ListLineDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view)
{
}

ListLineDelegate* ListLineDelegate::of(QAbstractItemView* view)
{
    // Repeated calls return the same delegate, so settings made through earlier calls are kept.
    if (auto* own = qobject_cast<ListLineDelegate*>(view->itemDelegate()))
        return own;
    auto* delegate = new ListLineDelegate(view);
    view->setItemDelegate(delegate);
    return delegate;
}

void ListLineDelegate::setLineHeight(int height)
{
    // Negative values count as 0, which means no override.
    m_lineHeight = qMax(0, height);
    relayout();
}

void ListLineDelegate::setMinimumWidth(int width)
{
    m_minimumWidth = qMax(0, width);
    relayout();
}

QSize ListLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_lineHeight > 0)
        size.setHeight(m_lineHeight);
    size.setWidth(qMax(size.width(), m_minimumWidth));
    return size;
}

void ListLineDelegate::relayout()
{
    // Views cache item sizes; a new hint only counts after a fresh layout.
    m_view->doItemsLayout();
}
