#include "dentaku/AreaCalc.h"
#include "dentaku/ShapePicture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_ShapePicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesInOpenSpace_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("pointSize");  // 0: the application's font
        // Desktops differ in their font; names must stay clear with a larger one too.
        for (int pointSize : {0, 12}) {
            const QString size = pointSize ? u" %1pt"_s.arg(pointSize) : QString();
            QTest::newRow(qPrintable(u"default picture"_s + size)) << -1 << pointSize;
            for (int shape = 0; shape < AreaCalc::ShapeCount; ++shape)
                QTest::newRow(qPrintable(AreaCalc::F_ShapeName(shape) + size)) << shape << pointSize;
        }
    }

    // The lines are drawn alone; where each name would land, with a pixel to spare around its
    // glyphs, must be inside the canvas and hold nothing but background and fill.
    void namesInOpenSpace()
    {
        QFETCH(int, shape);
        QFETCH(int, pointSize);
        QFont font = QApplication::font();
        if (pointSize)
            font.setPointSize(pointSize);
        const int width = int(ShapePicture::Width);
        const int height = int(ShapePicture::Height);
        QImage lines(width, height, QImage::Format_RGB32);
        lines.fill(Qt::white);
        {
            QPainter painter(&lines);
            painter.setFont(font);
            ShapePicture::S_Draw(painter, shape, false);
        }
        const QRgb fill = qRgb(220, 235, 255);
        const QRectF canvas(1, 1, width - 2, height - 2);
        const QList<QRectF> boxes = ShapePicture::F_NameBoxes(shape, font);
        QVERIFY(!boxes.isEmpty());
        for (const QRectF& glyphs : boxes) {
            const QRectF spare = glyphs.adjusted(-1, -1, 1, 1);
            QVERIFY2(canvas.contains(spare), qPrintable(u"name at %1,%2 leaves the picture"_s.arg(glyphs.x()).arg(glyphs.y())));
            const QRect pixels = spare.toAlignedRect();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x) {
                    const QRgb pixel = lines.pixel(x, y);
                    QVERIFY2(pixel == qRgb(255, 255, 255) || pixel == fill,
                             qPrintable(u"name at %1,%2 lies on a line at %3,%4"_s.arg(glyphs.x()).arg(glyphs.y()).arg(x).arg(y)));
                }
            }
        }
    }
};

QTEST_MAIN(tst_ShapePicture)
#include "tst_ShapePicture.moc"
