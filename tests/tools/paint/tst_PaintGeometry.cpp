// The painter's shapes as pixel sets, drawn out as rows of '#' (in the set) and '.' (not).
#include "tools/paint/PaintGeometry.h"
#include "tools/paint/PixelOps.h"

#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The set within `area`, row by row; a pixel of the set outside `area` shows as "out".
QStringList picture(const SpanSet& set, QRect area)
{
    // The rows run over the area's inclusive bounds, so each row has area.width() characters.
    QStringList rows;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QString row;
        for (int x = area.left(); x <= area.right(); ++x)
            row += set.contains({x, y}) ? u'#' : u'.';
        rows << row;
    }
    // A set whose bounds leave the area adds an "out" row, so a test notices pixels it would not
    // otherwise see.
    if (!area.contains(set.bounds()))
        rows << u"out"_s;
    return rows;
}

}  // namespace

// Lets SpanSet serve as the type of a QTest data column.
Q_DECLARE_METATYPE(SpanSet)

class tst_PaintGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linePointsRunFromStartToEnd_data()
    {
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(4, 4)
                                  << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
        // Points run from the start to the end, both included, whichever way the line goes.
        QTest::newRow("backwards") << QPoint(2, 0) << QPoint(0, 0) << QList<QPoint>{{2, 0}, {1, 0}, {0, 0}};
        // On a steep line y advances every step while x moves once, half-way: (0,0), (0,1), (1,2),
        // (1,3).
        QTest::newRow("steep") << QPoint(0, 0) << QPoint(1, 3)
                               << QList<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}};
        QTest::newRow("one point") << QPoint(5, 7) << QPoint(5, 7) << QList<QPoint>{{5, 7}};
    }
    void linePointsRunFromStartToEnd()
    {
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        QFETCH(QList<QPoint>, points);
        QCOMPARE(PaintGeometry::linePoints(a, b), points);
    }

    void shapes_data()
    {
        QTest::addColumn<SpanSet>("shape");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QStringList>("expected");
        const QRect box(0, 0, 7, 7);
        QTest::newRow("dot width 1") << PaintGeometry::dotSpans({1, 1}, 1) << QRect(0, 0, 3, 3)
                                     << QStringList{u"..."_s, u".#."_s, u"..."_s};
        // An even width cannot centre on the pixel, so the extra pixel falls to the right and
        // below.
        QTest::newRow("dot width 2 grows right and down")
            << PaintGeometry::dotSpans({1, 1}, 2) << QRect(0, 0, 4, 4)
            << QStringList{u"...."_s, u".##."_s, u".##."_s, u"...."_s};
        QTest::newRow("dot width 5 is round") << PaintGeometry::dotSpans({3, 3}, 5) << box
            << QStringList{u"......."_s, u"..###.."_s, u".#####."_s, u".#####."_s,
                           u".#####."_s, u"..###.."_s, u"......."_s};
        // Each end grows by one pixel, so x 2 to 4 becomes x 1 to 5 over rows 2 to 4.
        QTest::newRow("line width 3 has round ends") << PaintGeometry::lineSpans({2, 3}, {4, 3}, 3) << box
            << QStringList{u"......."_s, u"......."_s, u".#####."_s, u".#####."_s,
                           u".#####."_s, u"......."_s, u"......."_s};
        // The corners may come in either order; (5,4) then (1,1) gives the border from 1 to 5
        // across and 1 to 4 down.
        QTest::newRow("rectangle border") << PaintGeometry::rectSpans({5, 4}, {1, 1}, 1, false) << box
            << QStringList{u"......."_s, u".#####."_s, u".#...#."_s, u".#...#."_s,
                           u".#####."_s, u"......."_s, u"......."_s};
        QTest::newRow("rectangle filled") << PaintGeometry::rectSpans({1, 1}, {5, 2}, 1, true) << QRect(0, 0, 7, 4)
            << QStringList{u"......."_s, u".#####."_s, u".#####."_s, u"......."_s};
        // A 3-wide border grows one pixel outward and one inward from the edges at 1 and 5,
        // covering 0 to 2 and 4 to 6 and leaving only the centre pixel.
        QTest::newRow("rectangle border 3 wide, square corners")
            << PaintGeometry::rectSpans({1, 1}, {5, 5}, 3, false) << box
            << QStringList{u"#######"_s, u"#######"_s, u"#######"_s, u"###.###"_s,
                           u"#######"_s, u"#######"_s, u"#######"_s};
        // The band's pixels alternate, so with three rows the side pixels of the middle row are
        // left out.
        QTest::newRow("selection band is dotted") << PaintGeometry::dottedRectSpans({0, 0}, {4, 2}) << QRect(0, 0, 5, 3)
            << QStringList{u"#.#.#"_s, u"....."_s, u"#.#.#"_s};
        QTest::newRow("circle radius 0 is a dot") << PaintGeometry::circleSpans({1, 1}, 0, 1, false)
            << QRect(0, 0, 3, 3) << QStringList{u"..."_s, u".#."_s, u"..."_s};
        // Radius 3 around (3,3) reaches rows and columns 0 to 6, the whole 7 × 7 box.
        QTest::newRow("circle radius 3") << PaintGeometry::circleSpans({3, 3}, 3, 1, false) << box
            << QStringList{u"..###.."_s, u".#...#."_s, u"#.....#"_s, u"#.....#"_s,
                           u"#.....#"_s, u".#...#."_s, u"..###.."_s};
        QTest::newRow("circle radius 3 filled") << PaintGeometry::circleSpans({3, 3}, 3, 1, true) << box
            << QStringList{u"..###.."_s, u".#####."_s, u"#######"_s, u"#######"_s,
                           u"#######"_s, u".#####."_s, u"..###.."_s};
        // A width-3 dot at the origin reaches -1 in x and y, outside the 2 × 2 area.
        QTest::newRow("shapes reach past the picture") << PaintGeometry::lineSpans({0, 0}, {0, 0}, 3)
            << QRect(0, 0, 2, 2) << QStringList{u"##"_s, u"##"_s, u"out"_s};
    }
    void shapes()
    {
        QFETCH(SpanSet, shape);
        QFETCH(QRect, area);
        QFETCH(QStringList, expected);
        QCOMPARE(picture(shape, area), expected);
    }

    void circleRadiusIsTheRoundedDistance_data()
    {
        QTest::addColumn<QPoint>("edge");
        QTest::addColumn<int>("radius");
        QTest::newRow("straight") << QPoint(13, 10) << 3;
        // The distance from (10,10) is rounded to the nearest whole number: (11,11) lies √2 ≈ 1.41
        // away, giving 1, and (12,13) lies √13 ≈ 3.61 away, giving 4.
        QTest::newRow("1.41 rounds down") << QPoint(11, 11) << 1;
        QTest::newRow("2.24 rounds down") << QPoint(12, 11) << 2;
        QTest::newRow("3.61 rounds up") << QPoint(12, 13) << 4;
        QTest::newRow("same point") << QPoint(10, 10) << 0;
    }
    void circleRadiusIsTheRoundedDistance()
    {
        QFETCH(QPoint, edge);
        QFETCH(int, radius);
        QCOMPARE(PaintGeometry::circleRadius({10, 10}, edge), radius);
    }

    void selectionGeometry_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QRect>("rect");
        // selectionRect includes both corners: (1,2) to (3,2) is 3 wide and 1 high.
        QTest::newRow("down and right") << QPoint(1, 2) << QPoint(3, 2) << QRect(1, 2, 3, 1);
        QTest::newRow("up and left") << QPoint(5, 5) << QPoint(2, 1) << QRect(2, 1, 4, 5);
        // clampToImage holds x to 0..9 and y to 0..7 for a 10 × 8 image, so (40,3) becomes (9,3),
        // and columns 4 to 9 make a width of 6.
        QTest::newRow("past the right edge ends at the last column") << QPoint(4, 1) << QPoint(40, 3) << QRect(4, 1, 6, 3);
        // (4,-9) becomes (4,0), and rows 0 to 4 make a height of 5.
        QTest::newRow("above the top") << QPoint(4, 4) << QPoint(4, -9) << QRect(4, 0, 1, 5);
    }
    void selectionGeometry()
    {
        QFETCH(QPoint, start);
        QFETCH(QPoint, mouse);
        QFETCH(QRect, rect);
        const QPoint end = PaintGeometry::clampToImage(mouse, QSize(10, 8));
        QCOMPARE(PaintGeometry::selectionRect(start, end), rect);
    }

    void spanSetJoinsOverlappingAndTouchingRuns()
    {
        SpanSet set;
        // add takes a row followed by the first and last x of a run, both included.
        set.add(2, 5, 7);
        set.add(1, 0, 0);
        set.add(2, 0, 2);
        set.add(2, 3, 4);  // touches both neighbours
        set.add(2, 6, 9);  // overlaps
        // A run whose end lies before its start adds nothing.
        set.add(3, 4, 3);  // empty
        // Row 2's runs 5–7, 0–2, 3–4 and 6–9 merge into the one run 0–9, and row 1 keeps its
        // single pixel, so two runs remain, ordered by row.
        QCOMPARE(set.spans().size(), size_t(2));
        QCOMPARE(set.spans().at(1).x0, 0);
        QCOMPARE(set.spans().at(1).x1, 9);
        // 1 pixel in row 1 plus 10 in row 2.
        QCOMPARE(set.pixelCount(), 11);
        QCOMPARE(set.bounds(), QRect(QPoint(0, 1), QPoint(9, 2)));
    }

    void drawingIsClippedAndInvertingTwiceRestores()
    {
        // 4 x 3 pixels with a spare word at the end of every row, which must stay untouched.
        constexpr quint32 spare = 0x12345678u;
        // Rows are 5 words apart for a 4-wide picture, so word 4 of every row lies outside the
        // view.
        std::vector<quint32> words(5 * 3, 0xFF102030u);
        for (int y = 0; y < 3; ++y)
            words[size_t(y * 5 + 4)] = spare;
        const PixelView view{words.data(), 4, 3, 5};
        const std::vector<quint32> before = words;
        // The border runs from (-2,-2) to (9,1); only its bottom edge at y 1 lies inside the 4 × 3
        // picture, and its sides at x -2 and 9 fall outside.
        const SpanSet shape = PaintGeometry::rectSpans({-2, -2}, {9, 1}, 1, false);

        // xorSpans returns the rectangle of pixels it changed, clipped to the view.
        QCOMPARE(PixelOps::xorSpans(view, shape, 0xFFFFFFu), QRect(0, 1, 4, 1));
        // Word 5 is row 1, column 0: 0xFF102030 XOR 0xFFFFFF gives 0xFFEFDFCF, leaving the alpha
        // byte as it was.
        QCOMPARE(words[5], 0xFFEFDFCFu);
        PixelOps::xorSpans(view, shape, 0xFFFFFFu);
        // XOR with the same mask a second time restores every word, the spare ones included.
        QCOMPARE(words, before);

        // A line from x -5 to 20 on row 2 is clipped to its 4 pixels inside the view.
        QCOMPARE(PixelOps::fillSpans(view, PaintGeometry::lineSpans({-5, 2}, {20, 2}, 1), 0xFF000000u),
                 QRect(0, 2, 4, 1));
        for (int y = 0; y < 3; ++y)
            QCOMPARE(words[size_t(y * 5 + 4)], spare);
        // A shape wholly outside the view changes nothing and returns an empty rectangle.
        QVERIFY(PixelOps::fillSpans(view, PaintGeometry::dotSpans({9, 9}, 3), 0).isEmpty());
    }
};

QTEST_APPLESS_MAIN(tst_PaintGeometry)
#include "tst_PaintGeometry.moc"
