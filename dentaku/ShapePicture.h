#pragma once

#include <QWidget>

// The picture of the chosen shape with its measured lengths named where they are taken;
// -1 shows the default picture of all the shapes' families.
class ShapePicture : public QWidget {
    Q_OBJECT
public:
    explicit ShapePicture(QWidget* parent = nullptr);
    void setShape(int shape);
    int shape() const { return m_shape; }
    QSize sizeHint() const override { return {220, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_shape = -1;
};
