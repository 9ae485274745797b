// The GUI-free picture work of the painter: the bitmap file it writes, the flips, the mosaic and
// where a pasted picture lands. Small pictures are written as text: '.' white, '#' black,
// 'r' red, 'g' green, 'b' blue.
#include "tools/paint/BmpFile.h"
#include "tools/paint/PastePlacement.h"
#include "tools/paint/PixelEffects.h"

#include <QImage>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Maps each picture letter to an opaque ARGB word. Any other letter gives one fixed colour that
// none of the five letters produce, so charOf later turns it into '?'.
quint32 colourOf(QChar c)
{
    switch (c.unicode()) {
    case '.': return 0xFFFFFFFFu;
    case '#': return 0xFF000000u;
    case 'r': return 0xFFFF0000u;
    case 'g': return 0xFF00FF00u;
    case 'b': return 0xFF0000FFu;
    default: return 0xFF123456u;
    }
}

// Reverse lookup: tries the five letters in turn and returns the first whose colour equals the
// pixel exactly, alpha included. A pixel matching none becomes '?', so a wrong colour shows up in
// the QCOMPARE output instead of passing silently.
QChar charOf(quint32 pixel)
{
    for (const QChar c : u".#rgb"_s) {
        if (colourOf(c) == pixel)
            return c;
    }
    return u'?';
}

// A picture the tests own, with a stride wider than its rows so that code which assumes packed
// rows shows up.
struct Picture {
    // Backing store for view. The view points into this vector, so it stays valid only while the
    // vector is not reassigned. A copied Picture would still point into the original's words.
    std::vector<quint32> words;
    PixelView view;

    // Width comes from the first row and the stride is three words more. For {"rgb", "#.r"}, width
    // is 3, stride 6 and 12 words. Words 3–5 and 9–11 keep 0xDEADBEEF. An empty list gives width 0
    // and no words.
    explicit Picture(const QStringList& rows)
    {
        const int width = rows.isEmpty() ? 0 : int(rows.first().size());
        const qsizetype stride = width + 3;
        words.assign(size_t(stride * rows.size()), 0xDEADBEEFu);
        view = {words.data(), width, int(rows.size()), stride};
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < width; ++x)
                view.row(y)[x] = colourOf(rows.at(y).at(x));
    }
    // Packed variant, with stride equal to width, filled with one colour. Used where padding is
    // not what is being checked.
    Picture(int width, int height, quint32 fill)
    {
        words.assign(size_t(width * height), fill);
        view = {words.data(), width, height, width};
    }
    // Reads through view.row(y), so only the first width words of each row are turned into letters
    // and padding never appears.
    QStringList text() const
    {
        QStringList rows;
        for (int y = 0; y < view.height; ++y) {
            QString row;
            for (int x = 0; x < view.width; ++x)
                row += charOf(view.row(y)[x]);
            rows << row;
        }
        return rows;
    }
};

// Reads a little-endian 32-bit header field at a byte offset. There is no bounds check, so the
// caller must know the file holds at+4 bytes.
quint32 le32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

}  // namespace

class tst_PixelEffects : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One row per padding case. Together they cover row sizes that are already a multiple of four
    // and sizes that need one or three pad bytes.
    void bitmapFileHoldsEveryPixel_data()
    {
        QTest::addColumn<QStringList>("rows");
        // Widths 1, 3, 4 and 5 give rows of 3, 9, 12 and 15 bytes: every padding there is.
        QTest::newRow("one pixel") << QStringList{u"r"_s};
        QTest::newRow("3 x 2, rows padded by three") << QStringList{u"rgb"_s, u"#.r"_s};
        QTest::newRow("4 x 3, no padding") << QStringList{u"rrgg"_s, u"bb##"_s, u"..rg"_s};
        QTest::newRow("5 x 2, padded by one") << QStringList{u"r.g.b"_s, u"#b#g#"_s};
    }
    void bitmapFileHoldsEveryPixel()
    {
        QFETCH(QStringList, rows);
        const Picture picture(rows);
        const QByteArray file = BmpFile::F_Encode(picture.view);

        const int width = picture.view.width;
        const int height = picture.view.height;
        // Rows of 24-bit pixels are rounded up to four bytes. Width 5 gives 15 bytes, then
        // (15+3)/4*4 = 18, and with 2 rows the file is 54+36 = 90 bytes.
        const int rowBytes = (width * 3 + 3) / 4 * 4;
        // Header checks follow the standard BMP layout: file size at 2, pixel offset 54 at 10,
        // info header size 40 at 14, width and height at 18 and 22, one plane, 24 bits per pixel
        // and no compression at 30.
        QCOMPARE(file.left(2), QByteArray("BM"));
        QCOMPARE(le32(file, 2), quint32(54 + rowBytes * height));
        QCOMPARE(qsizetype(le32(file, 2)), file.size());
        QCOMPARE(le32(file, 10), 54u);
        QCOMPARE(le32(file, 14), 40u);
        QCOMPARE(qint32(le32(file, 18)), width);
        QCOMPARE(qint32(le32(file, 22)), height);  // positive: stored bottom-up
        QCOMPARE(le16(file, 26), quint16(1));
        QCOMPARE(le16(file, 28), quint16(24));
        QCOMPARE(le32(file, 30), 0u);
        // The bottom row comes first, blue green red.
        const quint32 bottomLeft = picture.view.row(height - 1)[0];
        // Byte 54 is the blue byte and byte 56 the red byte of the first stored pixel, which is
        // the bottom-left one.
        QCOMPARE(quint8(file.at(54)), quint8(bottomLeft & 0xFF));
        QCOMPARE(quint8(file.at(56)), quint8((bottomLeft >> 16) & 0xFF));

        // Decoding with Qt's own BMP reader checks the file independently of the encoder. The
        // alpha bits are ORed in so charOf matches whatever alpha the reader returns.
        const QImage read = QImage::fromData(file, "BMP");
        QVERIFY(!read.isNull());
        QCOMPARE(read.size(), QSize(width, height));
        QStringList back;
        for (int y = 0; y < height; ++y) {
            QString row;
            for (int x = 0; x < width; ++x)
                row += charOf(read.pixel(x, y) | 0xFF000000u);
            back << row;
        }
        QCOMPARE(back, rows);
    }

    void emptyPictureGivesNoFile()
    {
        // A default PixelView has nothing to write, and the encoder must return an empty byte
        // array rather than a header alone.
        QVERIFY(BmpFile::F_Encode(PixelView{}).isEmpty());
    }

    void flipsMirrorThePicture_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("upside down, middle row stays")
            << true << QStringList{u"rg."_s, u"b##"_s, u"..r"_s} << QStringList{u"..r"_s, u"b##"_s, u"rg."_s};
        QTest::newRow("upside down, even height")
            << true << QStringList{u"rg"_s, u"b#"_s} << QStringList{u"b#"_s, u"rg"_s};
        QTest::newRow("left to right")
            << false << QStringList{u"rgb."_s, u"#..r"_s} << QStringList{u".bgr"_s, u"r..#"_s};
        QTest::newRow("left to right, odd width")
            << false << QStringList{u"rgb"_s} << QStringList{u"bgr"_s};
    }
    void flipsMirrorThePicture()
    {
        QFETCH(bool, vertical);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        Picture picture(rows);
        // Both flips take the same view argument, so one function pointer serves either direction.
        const auto flip = vertical ? PixelEffects::flipVertical : PixelEffects::flipHorizontal;
        flip(picture.view);
        QCOMPARE(picture.text(), expected);
        // The words past each row belong to no pixel and stay untouched.
        QCOMPARE(picture.words.at(size_t(picture.view.width)), 0xDEADBEEFu);
        // A second flip must restore the original rows, which also shows that no pixel was lost or
        // duplicated.
        flip(picture.view);
        QCOMPARE(picture.text(), rows);
    }

    void mosaicSizeFromTheAnswer_data()
    {
        // mosaicSize returns a block size from 5 to 30, -1 to ask again, or 0 to stop. Rows show
        // it rounds to the nearest whole number first: 4.6 gives 5, while 0.4 gives 0.
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("size");
        QTest::newRow("default") << 10.0 << 10;
        QTest::newRow("least") << 5.0 << 5;
        QTest::newRow("largest") << 30.0 << 30;
        QTest::newRow("31 works as 30") << 31.0 << 30;
        QTest::newRow("huge works as 30") << 1e300 << 30;
        QTest::newRow("4 asks again") << 4.0 << -1;
        QTest::newRow("negative asks again") << -7.0 << -1;
        QTest::newRow("0 (empty, cancel, letters) ends") << 0.0 << 0;
        QTest::newRow("rounded up into range") << 4.6 << 5;
        QTest::newRow("rounded to nothing ends") << 0.4 << 0;
        QTest::newRow("not a number asks again") << std::numeric_limits<double>::quiet_NaN() << -1;
    }
    void mosaicSizeFromTheAnswer()
    {
        QFETCH(double, number);
        QFETCH(int, size);
        QCOMPARE(PixelEffects::mosaicSize(number), size);
    }

    void mosaicAveragesEachBlock_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("size");
        // Right block: '.', 'r', '.', 'b' average to red (765/4 = 191.25 → 0xBF), green (510/4 =
        // 127.5 → 0x80) and blue (765/4 → 0xBF). That gives 0xFFBF80BF, counting only the four
        // pixels inside the picture.
        QTest::addColumn<QList<quint32>>("corners");  // the top left pixel of each block, column by column
        // 7 x 2 in blocks of 5: a 5 x 2 block and a 2 x 2 block at the right edge.
        QTest::newRow("partial block averages its inside pixels only")
            << QStringList{u"rrrrr.r"_s, u"rrrrr.b"_s} << 5 << QList<quint32>{0xFFFF0000u, 0xFFBF80BFu};
        // Red and black average to 127.5 in the red channel, which becomes 0x80, so exact halves
        // round up.
        QTest::newRow("halves round up")
            << QStringList{u"r#"_s} << 5 << QList<quint32>{0xFF800000u};
        QTest::newRow("one colour stays")
            << QStringList{u"ggg"_s, u"ggg"_s, u"ggg"_s} << 2
            << QList<quint32>{0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
        QTest::newRow("blocks go down before across")
            << QStringList{u"rb"_s, u"g#"_s} << 1
            << QList<quint32>{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000000u};
    }
    void mosaicAveragesEachBlock()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, size);
        QFETCH(QList<quint32>, corners);
        Picture picture(rows);
        QList<quint32> seen;
        QList<QPoint> starts;
        // Block starts are listed x outer, y inner, matching the order in which mosaic is expected
        // to report finished blocks.
        for (int x = 0; x < picture.view.width; x += size)
            for (int y = 0; y < picture.view.height; y += size)
                starts << QPoint(x, y);
        // After each block, that block is done and the next is not yet.
        PixelEffects::mosaic(picture.view, size, [&] { seen << picture.view.pixel(starts.at(seen.size())); });
        QCOMPARE(seen, corners);
        // Every pixel must equal its block's top-left pixel. For example, with size 5, pixel (6,1)
        // is compared with (5,0).
        for (int y = 0; y < picture.view.height; ++y)
            for (int x = 0; x < picture.view.width; ++x)
                QCOMPARE(picture.view.pixel({x, y}), picture.view.pixel({x / size * size, y / size * size}));
    }

    void mosaicOfAHundredSquareInThirties()
    {
        // Red in the last ten columns, white elsewhere: the edge blocks, ten pixels wide, are
        // red through and through only when averaged over their inside pixels.
        Picture picture(100, 100, 0xFFFFFFFFu);
        for (int y = 0; y < 100; ++y)
            std::fill(picture.view.row(y) + 90, picture.view.row(y) + 100, 0xFFFF0000u);
        // 100 pixels in blocks of 30 start at 0, 30, 60 and 90 each way, giving 4 × 4 = 16 blocks.
        // The last column and row of blocks are only 10 pixels wide.
        int blocks = 0;
        PixelEffects::mosaic(picture.view, 30, [&] { ++blocks; });
        QCOMPARE(blocks, 16);
        for (const QPoint p : {QPoint(90, 0), QPoint(99, 99), QPoint(95, 92)})
            QCOMPARE(picture.view.pixel(p), 0xFFFF0000u);
        // (89,99) lies in the block spanning columns 60–89, which holds only white pixels.
        QCOMPARE(picture.view.pixel({89, 99}), 0xFFFFFFFFu);
    }

    void blockWithoutPixelsIsBlack()
    {
        Picture picture(QStringList{u"rr"_s});
        // QRect(5,5,3,3) lies wholly outside the 2 × 1 picture, so there are no pixels to average.
        QCOMPARE(PixelEffects::blockAverage(picture.view, QRect(5, 5, 3, 3)), 0xFF000000u);
    }

    void pastedPictureLandsInTheMiddleOfTheView_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QPoint>("canvasInView");
        QTest::addColumn<QPoint>("topLeft");
        // In a 512 × 400 view the picture's top-left is ((512−w)/2, (400−h)/2) minus the canvas
        // offset. For example, canvas (128,72) gives (206−128, 175−72) = (78,103), and 101 × 51
        // gives 411/2 → 205 and 349/2 → 174.
        QTest::newRow("canvas at the view's corner") << QSize(100, 50) << QPoint(0, 0) << QPoint(206, 175);
        QTest::newRow("small canvas centred in the view") << QSize(100, 50) << QPoint(128, 72) << QPoint(78, 103);
        QTest::newRow("canvas scrolled") << QSize(100, 50) << QPoint(-64, -32) << QPoint(270, 207);
        QTest::newRow("odd sizes drop the half pixel") << QSize(101, 51) << QPoint(0, 0) << QPoint(205, 174);
        QTest::newRow("larger than the view") << QSize(600, 420) << QPoint(0, 0) << QPoint(-44, -10);
    }
    void pastedPictureLandsInTheMiddleOfTheView()
    {
        QFETCH(QSize, picture);
        QFETCH(QPoint, canvasInView);
        QFETCH(QPoint, topLeft);
        QCOMPARE(PastePlacement::F_TopLeft(QSize(512, 400), picture, canvasInView), topLeft);
    }
};

QTEST_GUILESS_MAIN(tst_PixelEffects)
#include "tst_PixelEffects.moc"
