// Flood fill on small pictures drawn as text: '.' white, '#' black, 'r' red.
#include "tools/paint/FloodFill.h"

#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Colours are 32-bit words with alpha in the top byte, and all three are opaque.
constexpr quint32 kWhite = 0xFFFFFFFFu;
constexpr quint32 kBlack = 0xFF000000u;
constexpr quint32 kRed = 0xFFFF0000u;

// Rows lie back to back, so the stride given to PixelView equals the width.
struct Picture {
    std::vector<quint32> words;
    int width = 0;
    int height = 0;
    PixelView view() { return {words.data(), width, height, width}; }
};

Picture fromText(const QStringList& rows)
{
    Picture p;
    p.height = int(rows.size());
    // The width comes from the first row, and every row is expected to be as long.
    p.width = rows.isEmpty() ? 0 : int(rows.first().size());
    for (const QString& row : rows)
        for (const QChar c : row)
            p.words.push_back(c == u'#' ? kBlack : c == u'r' ? kRed : kWhite);
    return p;
}

QStringList toText(const Picture& p)
{
    QStringList rows;
    for (int y = 0; y < p.height; ++y) {
        QString row;
        for (int x = 0; x < p.width; ++x) {
            const quint32 w = p.words[size_t(y * p.width + x)];
            // A word of any other colour shows as '?', so stray writes appear in the compared
            // text.
            row += w == kBlack ? u'#' : w == kRed ? u'r' : w == kWhite ? u'.' : u'?';
        }
        rows << row;
    }
    return rows;
}

}  // namespace

class tst_FloodFill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fill_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QPoint>("seed");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("painted");
        QTest::newRow("stops at a border of another colour")
            << QStringList{u"......"_s, u".####."_s, u".#..#."_s, u".#..#."_s, u".####."_s, u"......"_s}
            << QPoint(2, 2)
            << QStringList{u"......"_s, u".####."_s, u".#rr#."_s, u".#rr#."_s, u".####."_s, u"......"_s} << 4;
        // 20 pixels less the 8 border pixels and the one they enclose leave 11 painted.
        QTest::newRow("outside flows around the border")
            << QStringList{u"....."_s, u".###."_s, u".#.#."_s, u".###."_s}
            << QPoint(0, 0) << QStringList{u"rrrrr"_s, u"r###r"_s, u"r#.#r"_s, u"r###r"_s} << 11;
        // Filling with the seed's own colour paints nothing and returns 0.
        QTest::newRow("own colour changes nothing")
            << QStringList{u"rr."_s, u"r.."_s} << QPoint(0, 0) << QStringList{u"rr."_s, u"r.."_s} << 0;
        // Seeding on black repaints the connected black pixels, all 5 of them.
        QTest::newRow("the border itself is an area too")
            << QStringList{u"#.#"_s, u"###"_s} << QPoint(1, 1) << QStringList{u"r.r"_s, u"rrr"_s} << 5;
        // Only the four side neighbours connect, so the fill cannot cross the diagonal to the
        // bottom-right pixel.
        QTest::newRow("corners do not connect")
            << QStringList{u"..#"_s, u"..#"_s, u"##."_s} << QPoint(0, 0)
            << QStringList{u"rr#"_s, u"rr#"_s, u"##."_s} << 4;
        // The fill follows the corridor through each single gap: 7 + 1 + 6 + 1 + 7 = 22 pixels.
        QTest::newRow("winding corridor")
            << QStringList{u"......."_s, u"#####.#"_s, u"......#"_s, u".######"_s, u"......."_s}
            << QPoint(6, 4)
            << QStringList{u"rrrrrrr"_s, u"#####r#"_s, u"rrrrrr#"_s, u"r######"_s, u"rrrrrrr"_s} << 22;
        // x 2 is past the last column of a 2-wide picture, so nothing is painted.
        QTest::newRow("seed outside the picture")
            << QStringList{u".."_s} << QPoint(2, 0) << QStringList{u".."_s} << 0;
    }
    void fill()
    {
        QFETCH(QStringList, before);
        QFETCH(QPoint, seed);
        QFETCH(QStringList, after);
        QFETCH(int, painted);
        Picture p = fromText(before);
        // The returned count is the number of pixels changed.
        QCOMPARE(floodFill(p.view(), seed, kRed), qsizetype(painted));
        QCOMPARE(toText(p), after);
    }

    void wordsBetweenRowsStayUntouched()
    {
        // A picture 3 wide whose rows lie 5 words apart, as a padded image's rows do.
        std::vector<quint32> words(5 * 4, kWhite);
        // Width 3 and height 4 with a stride of 5 leave words 3 and 4 of each row outside the
        // picture, and all 3 × 4 = 12 pixels are filled.
        const PixelView view{words.data(), 3, 4, 5};
        QCOMPARE(floodFill(view, {1, 1}, kRed), qsizetype(12));
        for (int y = 0; y < 4; ++y) {
            // Column 2, the last in the picture, is filled, while word 3, the first beyond it,
            // keeps its colour.
            QCOMPARE(words[size_t(y * 5 + 2)], kRed);
            QCOMPARE(words[size_t(y * 5 + 3)], kWhite);
        }
    }
};

QTEST_APPLESS_MAIN(tst_FloodFill)
#include "tst_FloodFill.moc"
