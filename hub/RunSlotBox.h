#pragma once

#include <QLabel>


// One box of the launcher page: shows the slot's picture, takes dropped files and reports
// clicks, the right button and the mouse coming over it.
class RunSlotBox : public QLabel {
    Q_OBJECT
public:
    explicit RunSlotBox(int index, QWidget* parent = nullptr);
    int index() const { return m_index; }

Q_SIGNALS:
    void leftClicked(int index);
    void rightClicked(int index);
    void hovered(int index);
    void filesDropped(int index, const QStringList& paths);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_index;
};
