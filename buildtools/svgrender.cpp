// Renders the SVG pictures at build time into raw premultiplied ARGB32 bitmaps at fixed sizes,
// so programs show them at start-up without parsing vector files or loading image decoders.
// Usage: svgrender [--png] <output folder> <size[,size...]> <file.svg>...
// Writes <name>-<size>.argb32: "HKI1", width and height as 32-bit little-endian, then the rows.
// With --png it writes <name>-<size>.png instead, for the desktop's icon theme.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {
bool writeRaw(const QImage& image, const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray header("HKI1");
    header.append(8, '\0');
    qToLittleEndian<quint32>(quint32(image.width()), header.data() + 4);
    qToLittleEndian<quint32>(quint32(image.height()), header.data() + 8);
    out.write(header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return out.error() == QFileDevice::NoError;
}
}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool png = args.size() > 1 && args.at(1) == QStringLiteral("--png");
    if (png)
        args.removeAt(1);
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: svgrender [--png] <output folder> <size[,size...]> <file.svg>...\n");
        return 2;
    }
    const QDir out(args.at(1));
    QList<int> sizes;
    for (const QString& s : args.at(2).split(u','))
        sizes.append(s.toInt());
    for (const QString& svg : args.mid(3)) {
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "svgrender: cannot read %s\n", qPrintable(svg));
            return 1;
        }
        for (int size : sizes) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
            painter.end();
            const QString name = QFileInfo(svg).completeBaseName() + u'-' + QString::number(size);
            const bool written = png ? image.convertToFormat(QImage::Format_ARGB32).save(out.filePath(name + QStringLiteral(".png")), "PNG")
                                     : writeRaw(image, out.filePath(name + QStringLiteral(".argb32")));
            if (!written) {
                std::fprintf(stderr, "svgrender: cannot write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
