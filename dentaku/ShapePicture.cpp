/*
 * Draws the pictures of the shapes on a 220 x 180 canvas. A shape number selects an entry in a
 * table that pairs a function drawing the lines with the names to write, each placed by its
 * glyphs' centre. S_Draw sets the shared pen and brush and draws one entry; for a number outside
 * the table it draws four entries, each halved into its own quadrant by overview(). F_NameBoxes
 * works out the same name positions as rectangles without a painter, and paintEvent scales the
 * canvas to fit the widget, centred.
 */
#include "dentaku/ShapePicture.h"

#include "dentaku/AreaCalc.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using A = AreaCalc;

// A name is placed by the middle of its glyphs, so it stays where it was put with any font.
struct Name {
    // The canvas point where the centre of the name's tight glyph box must land.
    QPointF middle;
    QString text;
};

struct Picture {
    // Draws the outline with whatever pen and brush the painter holds, so S_Draw's settings apply
    // to every shape.
    void (*lines)(QPainter&);
    std::vector<Name> names;
};

void dashed(QPainter& p, QPointF a, QPointF b)
{
    // Saving and restoring keeps the red dashed pen from reaching the lines drawn after this one.
    p.save();
    p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
    p.drawLine(a, b);
    p.restore();
}

// A prism or pyramid over a base drawn in oblique view: the base's corners, the top's corners
// (or the apex) and the lines joining them.
void solid(QPainter& p, const QPolygonF& base, const QPolygonF& top)
{
    p.drawPolygon(base);
    // A one-point top is an apex joined to every base corner; otherwise corner i of the base is
    // joined to corner i of the top, so both need the same number of corners.
    if (top.size() == 1) {
        for (const QPointF& corner : base)
            p.drawLine(corner, top.first());
    } else {
        p.drawPolygon(top);
        for (qsizetype i = 0; i < base.size(); ++i)
            p.drawLine(base[i], top[i]);
    }
}

// Prisms raise these bases by 100 units to get their tops.
const QPolygonF triangleBase{QPointF(40, 150), QPointF(150, 150), QPointF(90, 120)};
const QPolygonF squareBase{QPointF(40, 150), QPointF(140, 150), QPointF(180, 120), QPointF(80, 120)};

void triangle(QPainter& p)
{
    p.drawPolygon(QPolygonF{QPointF(40, 140), QPointF(180, 140), QPointF(80, 40)});
    dashed(p, QPointF(80, 40), QPointF(80, 140));
}

void rectangle(QPainter& p)
{
    p.drawRect(QRectF(50, 40, 120, 90));
}

void trapezoid(QPainter& p)
{
    p.drawPolygon(QPolygonF{QPointF(30, 140), QPointF(190, 140), QPointF(140, 50), QPointF(70, 50)});
    dashed(p, QPointF(70, 50), QPointF(70, 140));
}

void circle(QPainter& p)
{
    p.drawEllipse(QPointF(110, 90), 60, 60);
    dashed(p, QPointF(110, 90), QPointF(170, 90));
}

void sphere(QPainter& p)
{
    p.drawEllipse(QPointF(110, 90), 60, 60);
    p.save();
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawEllipse(QRectF(50, 75, 120, 30));
    p.restore();
    dashed(p, QPointF(110, 90), QPointF(170, 90));
}

void triPrism(QPainter& p)
{
    solid(p, triangleBase, triangleBase.translated(0, -100));
}

void box(QPainter& p)
{
    solid(p, squareBase, squareBase.translated(0, -100));
}

void cylinder(QPainter& p)
{
    p.drawEllipse(QRectF(50, 20, 120, 26));
    p.drawEllipse(QRectF(50, 118, 120, 26));
    p.drawLine(QPointF(50, 33), QPointF(50, 131));
    p.drawLine(QPointF(170, 33), QPointF(170, 131));
    dashed(p, QPointF(110, 131), QPointF(170, 131));
}

// The pyramids' back corners lie right of the apex, so the height has open space on its left.
void triPyramid(QPainter& p)
{
    solid(p, QPolygonF{QPointF(30, 150), QPointF(160, 150), QPointF(120, 118)}, QPolygonF{QPointF(95, 28)});
    dashed(p, QPointF(95, 28), QPointF(95, 139));
}

void pyramid(QPainter& p)
{
    solid(p, QPolygonF{QPointF(25, 150), QPointF(145, 150), QPointF(165, 122), QPointF(45, 122)},
          QPolygonF{QPointF(98, 28)});
    dashed(p, QPointF(98, 28), QPointF(98, 136));
}

void cone(QPainter& p)
{
    p.drawEllipse(QRectF(50, 118, 120, 28));
    p.drawLine(QPointF(50, 132), QPointF(110, 22));
    p.drawLine(QPointF(170, 132), QPointF(110, 22));
    dashed(p, QPointF(110, 22), QPointF(110, 132));
    dashed(p, QPointF(110, 132), QPointF(170, 132));
}

// Every name sits in open space: off the lines and clear of the canvas's border.
const std::vector<Picture>& pictures()
{
    // The table is indexed by shape number: drawOne and F_NameBoxes take entry `shape`, overview()
    // uses AreaCalc's values, and S_Draw only checks shape < ShapeCount, so the order must follow
    // AreaCalc's numbering.
    static const std::vector<Picture> table = {
        {triangle, {{{104, 96}, u"高さ"_s}, {{110, 156}, u"底辺"_s}}},
        {rectangle, {{{32, 85}, u"縦"_s}, {{110, 146}, u"横"_s}}},
        {trapezoid, {{{105, 36}, u"上辺"_s}, {{98, 96}, u"高さ"_s}, {{110, 156}, u"底辺"_s}}},
        {circle, {{{140, 78}, u"半径"_s}}},
        {sphere, {{{192, 90}, u"半径"_s}}},
        {triPrism, {{{22, 100}, u"高さ"_s}, {{95, 164}, u"底辺"_s}, {{126, 120}, u"縦"_s}}},
        {box, {{{22, 100}, u"高さ"_s}, {{90, 164}, u"横"_s}, {{182, 142}, u"縦"_s}}},
        {cylinder, {{{26, 82}, u"高さ"_s}, {{140, 158}, u"半径"_s}}},
        {triPyramid, {{{76, 116}, u"高さ"_s}, {{95, 164}, u"底辺"_s}, {{176, 126}, u"縦"_s}}},
        {pyramid, {{{77, 110}, u"高さ"_s}, {{85, 164}, u"横"_s}, {{180, 138}, u"縦"_s}}},
        {cone, {{{92, 100}, u"高さ"_s}, {{140, 158}, u"半径"_s}}},
    };
    return table;
}

// The default picture: one shape of each family at half size.
struct Part {
    int shape;
    QTransform where;
};

const std::vector<Part>& overview()
{
    // Each transform halves a picture and moves it into a quadrant: the circle's centre (110, 90)
    // lands at (0.5 * 110 + 105, 0.5 * 90 + 5) = (160, 50).
    static const std::vector<Part> parts = {
        {A::Triangle, QTransform(0.5, 0, 0, 0.5, 0, 5)},
        {A::Circle, QTransform(0.5, 0, 0, 0.5, 105, 5)},
        {A::Box, QTransform(0.5, 0, 0, 0.5, 0, 92)},
        {A::Cone, QTransform(0.5, 0, 0, 0.5, 105, 92)},
    };
    return parts;
}

QPointF baselineOf(const Name& name, const QFontMetricsF& metrics)
{
    // drawText takes the baseline's start, and the tight box is measured from that point, so
    // subtracting its centre puts the glyphs' middle on `middle`. A box centred at (12, -6) for a
    // middle of (104, 96) gives a baseline at (92, 102).
    return name.middle - metrics.tightBoundingRect(name.text).center();
}

void drawOne(QPainter& p, int shape, bool withNames)
{
    const Picture& picture = pictures()[static_cast<std::size_t>(shape)];
    picture.lines(p);
    if (!withNames)
        return;
    // Metrics for the painter's device give the glyph sizes as they will be drawn on it.
    const QFontMetricsF metrics(p.font(), p.device());
    p.save();
    p.setPen(QColor(200, 0, 0));
    for (const Name& name : picture.names)
        p.drawText(baselineOf(name, metrics), name.text);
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

void ShapePicture::S_Draw(QPainter& p, int shape, bool withNames)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.setBrush(QColor(220, 235, 255));
    // Any other number, -1 included, gives the four-part default picture.
    if (shape >= 0 && shape < A::ShapeCount) {
        drawOne(p, shape, withNames);
    } else {
        for (const Part& part : overview()) {
            p.save();
            // Passing true combines the part's transform with the scale and offset already set by
            // paintEvent.
            p.setTransform(part.where, true);
            drawOne(p, part.shape, withNames);
            p.restore();
        }
    }
    p.restore();
}

QList<QRectF> ShapePicture::F_NameBoxes(int shape, const QFont& font)
{
    const QFontMetricsF metrics(font);
    auto boxes = [&metrics](int one, const QTransform& where) {
        QList<QRectF> found;
        for (const Name& name : pictures()[static_cast<std::size_t>(one)].names)
            found.append(where.mapRect(metrics.tightBoundingRect(name.text).translated(baselineOf(name, metrics))));
        return found;
    };
    if (shape >= 0 && shape < A::ShapeCount)
        return boxes(shape, QTransform());
    QList<QRectF> all;
    for (const Part& part : overview())
        all += boxes(part.shape, part.where);
    return all;
}

void ShapePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The border is drawn in widget pixels before scaling, so it stays one pixel wide.
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::gray));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The smaller ratio keeps the aspect: a 440 x 270 widget gives min(2, 1.5) = 1.5, a 330 x 270
    // canvas, and a left offset of (440 - 330) / 2 = 55.
    const qreal scale = std::min(width() / Width, height() / Height);
    p.translate((width() - Width * scale) / 2, (height() - Height * scale) / 2);
    p.scale(scale, scale);
    S_Draw(p, m_shape);
}
