#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Gives every line of a list a fixed height and a minimum width. A list view takes its scroll
// extent from its lines' widths, so the minimum width is how a list is made to scroll
// horizontally over a given width; the height is the list's line height.
class ListLineDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The view's delegate when it is one of these; otherwise a new one becomes the view's
    // delegate (replacing the one it had).
    static ListLineDelegate* of(QAbstractItemView* view);

    void setLineHeight(int height);      // 0: the style's own height
    void setMinimumWidth(int width);     // 0: the text's own width

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    explicit ListLineDelegate(QAbstractItemView* view);
    void relayout();

    QAbstractItemView* m_view;
    int m_lineHeight = 0;
    int m_minimumWidth = 0;
};
