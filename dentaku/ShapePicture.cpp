#include "dentaku/ShapePicture.h"

#include "dentaku/AreaCalc.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

using A = AreaCalc;

void label(QPainter& p, QPointF at, const QString& text)
{
    const QRectF box(at.x() - 30, at.y() - 10, 60, 20);
    p.save();
    p.setPen(QColor(200, 0, 0));
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void dashed(QPainter& p, QPointF a, QPointF b)
{
    p.save();
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
    p.drawLine(a, b);
    p.restore();
}

void triangle(QPainter& p)
{
    p.drawPolygon(QPolygonF{QPointF(40, 140), QPointF(180, 140), QPointF(80, 40)});
    dashed(p, QPointF(80, 40), QPointF(80, 140));
    label(p, QPointF(100, 90), u"高さ"_s);
    label(p, QPointF(110, 155), u"底辺"_s);
}

void rectangle(QPainter& p)
{
    p.drawRect(QRectF(50, 40, 120, 90));
    label(p, QPointF(30, 85), u"縦"_s);
    label(p, QPointF(110, 145), u"横"_s);
}

void trapezoid(QPainter& p)
{
    p.drawPolygon(QPolygonF{QPointF(30, 140), QPointF(190, 140), QPointF(140, 50), QPointF(70, 50)});
    dashed(p, QPointF(70, 50), QPointF(70, 140));
    label(p, QPointF(105, 35), u"上辺"_s);
    label(p, QPointF(95, 95), u"高さ"_s);
    label(p, QPointF(110, 155), u"底辺"_s);
}

void circle(QPainter& p)
{
    p.drawEllipse(QPointF(110, 90), 60, 60);
    dashed(p, QPointF(110, 90), QPointF(170, 90));
    label(p, QPointF(140, 78), u"半径"_s);
}

void sphere(QPainter& p)
{
    p.drawEllipse(QPointF(110, 90), 60, 60);
    p.save();
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawEllipse(QRectF(50, 75, 120, 30));
    p.restore();
    dashed(p, QPointF(110, 90), QPointF(170, 90));
    label(p, QPointF(140, 78), u"半径"_s);
}

// A prism or pyramid over a base drawn in oblique view: the base's corners, the top's corners
// (or the apex) and the lines joining them.
void solid(QPainter& p, const QPolygonF& base, const QPolygonF& top)
{
    p.drawPolygon(base);
    if (top.size() == 1) {
        for (const QPointF& corner : base)
            p.drawLine(corner, top.first());
    } else {
        p.drawPolygon(top);
        for (qsizetype i = 0; i < base.size(); ++i)
            p.drawLine(base[i], top[i]);
    }
}

QPolygonF shifted(const QPolygonF& polygon, qreal dy)
{
    return polygon.translated(0, dy);
}

const QPolygonF triangleBase{QPointF(40, 150), QPointF(150, 150), QPointF(90, 120)};
const QPolygonF squareBase{QPointF(40, 150), QPointF(140, 150), QPointF(180, 120), QPointF(80, 120)};

void triPrism(QPainter& p)
{
    solid(p, triangleBase, shifted(triangleBase, -100));
    label(p, QPointF(25, 100), u"高さ"_s);
    label(p, QPointF(95, 162), u"底辺"_s);
    label(p, QPointF(140, 128), u"縦"_s);
}

void box(QPainter& p)
{
    solid(p, squareBase, shifted(squareBase, -100));
    label(p, QPointF(25, 100), u"高さ"_s);
    label(p, QPointF(90, 162), u"横"_s);
    label(p, QPointF(180, 142), u"縦"_s);
}

void cylinder(QPainter& p)
{
    p.drawEllipse(QRectF(50, 30, 120, 30));
    p.drawEllipse(QRectF(50, 130, 120, 30));
    p.drawLine(QPointF(50, 45), QPointF(50, 145));
    p.drawLine(QPointF(170, 45), QPointF(170, 145));
    dashed(p, QPointF(110, 145), QPointF(170, 145));
    label(p, QPointF(140, 170), u"半径"_s);
    label(p, QPointF(25, 95), u"高さ"_s);
}

void triPyramid(QPainter& p)
{
    solid(p, triangleBase, QPolygonF{QPointF(95, 30)});
    dashed(p, QPointF(95, 30), QPointF(95, 140));
    label(p, QPointF(118, 85), u"高さ"_s);
    label(p, QPointF(95, 162), u"底辺"_s);
    label(p, QPointF(140, 128), u"縦"_s);
}

void pyramid(QPainter& p)
{
    solid(p, squareBase, QPolygonF{QPointF(110, 30)});
    dashed(p, QPointF(110, 30), QPointF(110, 135));
    label(p, QPointF(132, 80), u"高さ"_s);
    label(p, QPointF(90, 162), u"横"_s);
    label(p, QPointF(180, 142), u"縦"_s);
}

void cone(QPainter& p)
{
    p.drawEllipse(QRectF(50, 130, 120, 30));
    p.drawLine(QPointF(50, 145), QPointF(110, 30));
    p.drawLine(QPointF(170, 145), QPointF(110, 30));
    dashed(p, QPointF(110, 30), QPointF(110, 145));
    dashed(p, QPointF(110, 145), QPointF(170, 145));
    label(p, QPointF(88, 95), u"高さ"_s);
    label(p, QPointF(140, 170), u"半径"_s);
}

void placeholder(QPainter& p)
{
    p.save();
    p.scale(0.5, 0.5);
    p.translate(0, 10);
    triangle(p);
    p.translate(210, 0);
    circle(p);
    p.translate(-210, 180);
    box(p);
    p.translate(210, 0);
    cone(p);
    p.restore();
}

}  // namespace

ShapePicture::ShapePicture(QWidget* parent) : QWidget(parent)
{
    setToolTip(u"図形"_s);
    setMinimumSize(220, 180);
}

void ShapePicture::setShape(int shape)
{
    m_shape = shape;
    update();
}

void ShapePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::gray));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const qreal scale = std::min(width() / 220.0, height() / 180.0);
    p.translate((width() - 220 * scale) / 2, (height() - 180 * scale) / 2);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.setBrush(QColor(220, 235, 255));
    using Draw = void (*)(QPainter&);
    static constexpr Draw drawings[] = {triangle, rectangle, trapezoid, circle, sphere, triPrism,
                                        box, cylinder, triPyramid, pyramid, cone};
    if (m_shape >= 0 && m_shape < A::ShapeCount)
        drawings[m_shape](p);
    else
        placeholder(p);
}
