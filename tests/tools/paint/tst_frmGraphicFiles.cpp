// The painter's files: reading pictures, writing bitmaps, the save question before everything
// that would drop the picture, the size of a new picture, the file pane and drops.
#include "common/FilePane.h"
#include "common/SharedServices.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TestFiles.h"
#include "tools/paint/PaintCanvas.h"
#include "tools/paint/frmGraphic.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// This question, asked before New and Open, has a line break. The close question below has the
// same words on a single line.
const QString kChangedQuestion = u"画像内容が変更されています。\r\n保存しますか？"_s;
const QString kCloseQuestion = u"画像内容が変更されています。保存しますか？"_s;

// A small picture with a colour in each corner, so that a picture read upside down or mirrored
// shows.
QImage cornersPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The four corners are red at top-left, green at top-right, blue at bottom-left and black at
    // bottom-right; every other pixel is white.
    picture.setPixel(0, 0, 0xFFFF0000u);
    picture.setPixel(width - 1, 0, 0xFF00FF00u);
    picture.setPixel(0, height - 1, 0xFF0000FFu);
    picture.setPixel(width - 1, height - 1, 0xFF000000u);
    return picture;
}

// Qt writes no GIF, so the test writes its own: a palette of the colours of cornersPicture and
// LZW codes that are all plain colour indexes, with a clear code often enough that the code
// width never grows.
QByteArray gifOf(const QImage& picture)
{
    // Each pixel is written as its index in this list, so white is 0, red 1, green 2, blue 3 and
    // black 4 (indexOf finds the first black). The repeated black entries fill the table to the 8
    // colours the screen descriptor declares. Only pictures using these five colours can be
    // written.
    const QList<QRgb> palette{0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                              0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    // After the signature come the logical screen width and height, each as two little-endian
    // bytes written by put16.
    QByteArray gif("GIF89a");
    auto put16 = [&gif](int v) { gif.append(char(v & 0xFF)).append(char(v >> 8)); };
    put16(picture.width());
    put16(picture.height());
    gif.append(char(0xF2)).append('\0').append('\0');  // global table of 8 colours
    for (const QRgb c : palette)
        gif.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    // The image descriptor places one image at (0, 0) at full size, and its zero flags byte gives
    // it no local colour table.
    gif.append(',');
    put16(0);
    put16(0);
    put16(picture.width());
    put16(picture.height());
    gif.append('\0');
    gif.append(char(3));  // least code size: codes are 4 bits, clear 8, end 9
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    // put4 packs 4-bit codes into bytes lowest bits first, as the GIF LZW stream expects; bits
    // left over wait in `bits` until a byte fills. For example, clear code 8 followed by index 1
    // gives the byte 0x18.
    auto put4 = [&](int code) {
        bits |= quint32(code) << count;
        count += 4;
        while (count >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // A clear code comes before every fourth pixel. Since a clear, at most three codes
            // have added table entries, 10 to 12, so the next code stays below 16 and the decoder
            // never widens codes past 4 bits.
            if (sinceClear++ % 4 == 0)
                put4(8);
            put4(int(palette.indexOf(picture.pixel(x, y))));
        }
    }
    // Code 9 ends the stream. A half-filled last byte is flushed so the end code is not lost.
    put4(9);
    if (count > 0)
        codes.append(char(bits & 0xFF));
    // The codes go out as sub-blocks of at most 255 bytes, each after its length byte.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    // A zero-length block ends the image data, and ';' ends the file.
    gif.append('\0').append(';');
    return gif;
}

// An unreadable file gives an empty array, so a comparison fails instead of the test stopping.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using TestFiles::put;

}  // namespace

// This uses the same fixture as the edit tests, plus m_dir for picture files. m_dir lasts for the
// whole run, so data rows share it and must tolerate files left by earlier rows.
class tst_frmGraphicFiles : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_dir;
    ScriptedPrompt m_prompt;
    RecordingShell m_shell;
    ManualClock m_clock;
    std::unique_ptr<SharedServices> m_services;
    QPointer<frmGraphic> m_window;

    PaintCanvas* canvas() const { return m_window->canvas(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // child finds a named widget of type T or stops the run with qFatal.
    template <typename T> T* child(const QString& name) const
    {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    // One press and release of the pen: the picture has changes.
    void scribble()
    {
        m_window->canvasPressed({1, 1}, Qt::LeftButton, {});
        m_window->canvasReleased({1, 1}, Qt::LeftButton);
        QVERIFY(m_window->isChanged());
    }
    QString saved(const QString& name, const QImage& picture, const char* format)
    {
        const QString file = path(name);
        // GIF files come from gifOf through put, and every other format from QImage::save. Any
        // failed write stops the run.
        if (QByteArray(format) == "GIF" ? !put(file, gifOf(picture)) : !picture.save(file, format))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }
    // isVisibleTo asks whether the label would show inside the window, which works without the
    // window ever appearing on screen.
    bool labelShown(const QString& name) const { return child<QLabel>(name)->isVisibleTo(m_window); }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("HAKONIWA_HOME", m_home.path().toUtf8());
        m_services = std::make_unique<SharedServices>(Platform{&m_prompt, &m_shell, &m_clock}, m_home.path());
    }
    void init()
    {
        m_prompt.clear();
        m_window = new frmGraphic(*m_services);
    }
    void cleanup()
    {
        delete m_window.data();
        m_prompt.clear();
    }

    void readsPictureFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("exact");
        QTest::newRow("bitmap") << u"a.bmp"_s << QByteArray("BMP") << true;
        QTest::newRow("PNG") << u"a.png"_s << QByteArray("PNG") << true;
        QTest::newRow("GIF") << u"a.gif"_s << QByteArray("GIF") << true;
        QTest::newRow("icon") << u"a.ico"_s << QByteArray("ICO") << true;
        QTest::newRow("JPEG") << u"a.jpg"_s << QByteArray("JPEG") << false;
        QTest::newRow("bitmap named .jpg") << u"b.jpg"_s << QByteArray("BMP") << true;
    }
    // Lossless formats must match pixel for pixel; JPEG only has to give the right size and state.
    // The bitmap named .jpg must still read exactly.
    void readsPictureFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, exact);
        const QImage picture = cornersPicture(24, 17);
        const QString file = saved(name, picture, format.constData());
        // The scribble makes Open ask the save question first. No lets it go on and drops the
        // drawing.
        scribble();
        m_prompt.answerMessage(MsgAnswer::No);
        m_prompt.answerFiles({file});
        m_window->S_Open();
        QCOMPARE(m_prompt.records().first().text, kChangedQuestion);
        QCOMPARE(canvas()->imageSize(), QSize(24, 17));
        QCOMPARE(m_window->windowTitle(), file);
        QCOMPARE(m_window->documentPath(), file);
        QVERIFY(!m_window->isChanged());
        QVERIFY(!labelShown(u"lblChanged"_s));
        QVERIFY(!labelShown(u"lblReadOnly"_s));
        QCOMPARE(child<QLineEdit>(u"txtWidth"_s)->text(), u"24"_s);
        // Opening a file moves the file pane to that file's folder.
        QCOMPARE(m_window->pane()->folder(), m_dir.path());
        if (exact)
            QCOMPARE(canvas()->visibleImage(), picture);
    }

    // With an unchanged picture, Open goes straight to the dialog. Filters come in pairs of a
    // description and its pattern. The dialog gets no file, so the title stays untitled.
    void openDialogOffersThePictureKinds()
    {
        m_window->S_Open();
        const FileDialogRequest request = m_prompt.last().file;
        QVERIFY(request.open);
        QCOMPARE(request.title, u"ファイルオープン"_s);
        QCOMPARE(request.filters,
                 (QStringList{u"ビットマップ (*.bmp)"_s, u"*.bmp"_s, u"JPEG (*.jpg)"_s, u"*.jpg"_s, u"PNG (*.png)"_s,
                              u"*.png"_s, u"アイコン (*.ico)"_s, u"*.ico"_s, u"すべてのファイル"_s, u"*.*"_s}));
        QCOMPARE(request.initialFolder, m_window->pane()->folder());
        QCOMPARE(m_window->windowTitle(), u"無題"_s);
    }

    // Fully transparent pixels must come out as the canvas background colour, while the opaque red
    // pixel keeps its colour.
    void transparentPartsLieOnTheBackground()
    {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixel(1, 1, 0xFFFF0000u);
        QVERIFY(m_window->LoadFile(saved(u"t.png"_s, picture, "PNG")));
        QCOMPARE(canvas()->visibleImage().pixel(0, 0), PaintCanvas::backgroundColor().rgb());
        QCOMPARE(canvas()->visibleImage().pixel(1, 1), 0xFFFF0000u);
    }

    void unreadableFilesLeaveThePicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");  // %1 is the path
        QTest::newRow("missing") << u"none.bmp"_s << u"2\r\n"_s;
        QTest::newRow("folder") << u"folder.bmp"_s << u"21\r\n"_s;
        QTest::newRow("pipe") << u"pipe.bmp"_s << u"「%1」は通常のファイルではありません。"_s;
        QTest::newRow("not a picture") << u"text.bmp"_s << u"「%1」は読み込める画像ではありません。"_s;
        QTest::newRow("too many pixels") << u"huge.bmp"_s << u"「%1」は大きすぎる画像です"_s;
        QTest::newRow("file too large") << u"large.bmp"_s << u"「%1」は大きすぎます（最大 67108864 バイト）。"_s;
    }
    void unreadableFilesLeaveThePicture()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // The fixtures are made on every row in the shared m_dir, so mkpath and mkfifo accept ones
        // that already exist.
        QVERIFY(QDir(m_dir.path()).mkpath(u"folder.bmp"_s));
        QVERIFY(::mkfifo(QFile::encodeName(path(u"pipe.bmp"_s)).constData(), 0600) == 0 || errno == EEXIST);
        QVERIFY(put(path(u"text.bmp"_s), "no picture here"));
        // A bitmap header that claims 5000 x 5000 pixels with no pixels after it.
        QByteArray huge = QByteArray("BM") + QByteArray(52, '\0');
        huge[10] = 54;
        huge[14] = 40;
        huge[18] = char(0x88);  // 5000 = 0x1388
        huge[19] = 0x13;
        huge[22] = char(0x88);
        huge[23] = 0x13;
        huge[26] = 1;
        huge[28] = 24;
        // The header claims 5000 x 5000 = 25,000,000 pixels but holds no pixel data, so the row
        // expects the too-many-pixels message rather than a read error.
        QVERIFY(put(path(u"huge.bmp"_s), huge));
        QFile large(path(u"large.bmp"_s));
        // resize makes a sparse file of 67,108,865 bytes, one byte over the limit named in the
        // message.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(64LL * 1024 * 1024 + 1));
        large.close();

        // A changed 20 x 30 picture lets the test check that a failed load keeps both the pixels
        // and the changed flag.
        m_window->setBlankImage(QSize(20, 30));
        scribble();
        const QImage before = canvas()->visibleImage();
        QVERIFY(!m_window->LoadFile(path(name)));
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        const QString expected = message.contains(u"%1"_s) ? message.arg(path(name)) : message;
        // The text is matched as a prefix because the message may go on after it. QVERIFY2 prints
        // the actual text on failure.
        QVERIFY2(m_prompt.last().text.startsWith(expected), qPrintable(m_prompt.last().text));
        QCOMPARE(canvas()->visibleImage(), before);
        QCOMPARE(m_window->windowTitle(), u"無題"_s);
        QVERIFY(m_window->isChanged());
    }

    void readOnlyFileIsMarkedAndNotOverwritten()
    {
        const QString file = saved(u"ro.bmp"_s, cornersPicture(16, 16), "BMP");
        // Mode 0444 makes the file read-only, so the window must mark it on load and refuse
        // S_Save, leaving the file's bytes unchanged.
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0444) == 0);
        const QByteArray before = contents(file);
        QVERIFY(m_window->LoadFile(file));
        QVERIFY(labelShown(u"lblReadOnly"_s));
        scribble();
        QVERIFY(!m_window->S_Save());
        QCOMPARE(m_prompt.last().text, file + u" は読み取り専用ファイルなので上書きできません。"_s);
        QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
        QCOMPARE(contents(file), before);
        QVERIFY(m_window->isChanged());
    }

    void savedFileIsABitmapWhateverItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("bmp") << u"out.bmp"_s;
        QTest::newRow("jpg") << u"picture.jpg"_s;
    }
    void savedFileIsABitmapWhateverItsName()
    {
        QFETCH(QString, name);
        const QImage picture = cornersPicture(21, 16);
        QVERIFY(m_window->LoadFile(saved(u"source.png"_s, picture, "PNG")));
        scribble();
        // The picture is taken before the selection floats, because the written file must not
        // contain the floating part.
        const QImage drawn = canvas()->visibleImage();
        // A floating selection is not part of what is written.
        canvas()->startSelection(QRect(0, 0, 4, 4));
        const QString file = path(name);
        m_prompt.answerFiles({file});
        QVERIFY(m_window->S_SaveAs());
        const FileDialogRequest request = m_prompt.last().file;
        QVERIFY(!request.open);
        QCOMPARE(request.title, u"ファイルを保存"_s);
        QCOMPARE(request.defaultExtension, u"bmp"_s);
        QCOMPARE(request.filters, (QStringList{u"ビットマップ(*.bmp)"_s, u"*.bmp"_s, u"すべてのファイル"_s, u"*.*"_s}));
        // The file starts with the "BM" bitmap signature even when it is named .jpg.
        QCOMPARE(contents(file).left(2), QByteArray("BM"));
        // The file is read back as RGB32 so it can be compared pixel by pixel with the picture
        // drawn before the selection.
        QCOMPARE(QImage::fromData(contents(file), "BMP").convertToFormat(QImage::Format_RGB32), drawn);
        QCOMPARE(m_window->windowTitle(), file);
        QVERIFY(!m_window->isChanged());

        // Saving again writes to the same file without asking.
        scribble();
        // Records are cleared so the empty check sees only what the second save asked.
        m_prompt.clear();
        QVERIFY(m_window->S_Save());
        QVERIFY(m_prompt.records().isEmpty());
        QVERIFY(!m_window->isChanged());
    }

    void failedWriteKeepsTheChanges_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder missing") << m_dir.filePath(u"gone/x.bmp"_s) << u"2\r\n"_s;
        QTest::newRow("device") << u"/dev/full"_s << u"「/dev/full」は通常のファイルではありません。"_s;
    }
    void failedWriteKeepsTheChanges()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        scribble();
        // Neither a missing folder nor a device file is written. The window keeps its changes, its
        // empty path and its untitled title.
        QVERIFY(!m_window->F_WriteTo(target));
        QVERIFY2(m_prompt.last().text.startsWith(message), qPrintable(m_prompt.last().text));
        QVERIFY(m_window->isChanged());
        QVERIFY(m_window->documentPath().isEmpty());
        QCOMPARE(m_window->windowTitle(), u"無題"_s);
    }

    // The question before New, Open and close: the action goes on only after No or a save
    // that really wrote the picture.
    void saveQuestionGoesOnOnlyWhenThePictureIsSafe_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("answers");  // message answers; -1 stands for the save dialog
        QTest::addColumn<QString>("saveTo");       // what the save dialog answers, empty: Cancel
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("written");
        const int yes = int(MsgAnswer::Yes);
        const int no = int(MsgAnswer::No);
        const int cancel = int(MsgAnswer::Cancel);
        // Each action gets five rows. A -1 entry queues the save dialog's answer after Yes. Only
        // "Yes, saved" writes q.bmp; the missing "gone" folder makes the write fail.
        for (const QString& action : {u"new"_s, u"open"_s, u"close"_s}) {
            const QByteArray a = action.toUtf8();
            QTest::newRow(a + ": No") << action << QList<int>{no} << QString() << true << false;
            QTest::newRow(a + ": Cancel") << action << QList<int>{cancel} << QString() << false << false;
            QTest::newRow(a + ": Yes, saved") << action << QList<int>{yes, -1} << u"q.bmp"_s << true << true;
            QTest::newRow(a + ": Yes, dialog cancelled") << action << QList<int>{yes, -1} << QString() << false << false;
            QTest::newRow(a + ": Yes, write failed")
                << action << QList<int>{yes, -1} << u"gone/q.bmp"_s << false << false;
        }
    }
    void saveQuestionGoesOnOnlyWhenThePictureIsSafe()
    {
        QFETCH(QString, action);
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveTo);
        QFETCH(bool, goesOn);
        QFETCH(bool, written);
        const QString opened = saved(u"other.bmp"_s, cornersPicture(30, 20), "BMP");
        // q.bmp is removed because m_dir is shared by the rows, so its existence must come from
        // this row alone.
        QFile::remove(path(u"q.bmp"_s));
        m_window->setBlankImage(QSize(40, 40));
        scribble();
        for (const int answer : answers) {
            if (answer >= 0)
                m_prompt.answerMessage(MsgAnswer(answer));
            else
                m_prompt.answerFiles(saveTo.isEmpty() ? QStringList() : QStringList{path(saveTo)});
        }
        // Open's own file answer is queued after any save-dialog answer, matching the order in
        // which the window asks. It is queued only when the question lets Open go on.
        if (action == u"open"_s && goesOn)
            m_prompt.answerFiles({opened});

        bool closed = false;
        if (action == u"new"_s)
            m_window->S_New();
        else if (action == u"open"_s)
            m_window->S_Open();
        else
            closed = m_window->close();

        // The first record is always the save question, and close uses its one-line text.
        QCOMPARE(m_prompt.records().first().text, action == u"close"_s ? kCloseQuestion : kChangedQuestion);
        QCOMPARE(m_prompt.records().first().buttons, MsgButtons::YesNoCancel);
        QCOMPARE(QFile::exists(path(u"q.bmp"_s)), written);
        if (action == u"close"_s) {
            QCOMPARE(closed, goesOn);
            // A closed window is not checked further.
            if (closed)
                return;
        } else if (action == u"new"_s) {
            // Going on with New enables the size button so a new size can be chosen.
            QCOMPARE(child<QPushButton>(u"cmdSize"_s)->isEnabled(), goesOn);
        } else {
            QCOMPARE(canvas()->imageSize(), goesOn ? QSize(30, 20) : QSize(40, 40));
        }
        // The changed flag is cleared exactly when the action went on.
        QCOMPARE(m_window->isChanged(), !goesOn);
    }

    void unchangedPictureAsksNothing()
    {
        // With nothing changed, F_AskSave returns true and close succeeds, and neither asks a
        // question.
        QVERIFY(m_window->F_AskSave());
        QVERIFY(m_window->close());
        QVERIFY(m_prompt.records().isEmpty());
    }

    void newSizeIsChecked_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::newRow("15 x 100") << u"15"_s << u"100"_s << u"入力された幅が小さすぎます。"_s;
        QTest::newRow("empty width") << QString() << u"100"_s << u"入力された幅が小さすぎます。"_s;
        QTest::newRow("100 x 15") << u"100"_s << u"15"_s << u"入力された高さが小さすぎます。"_s;
        QTest::newRow("2001 x 100") << u"2001"_s << u"100"_s << u"入力された幅が大きすぎます。"_s;
        QTest::newRow("100 x 2001") << u"100"_s << u"2001"_s << u"入力された高さが大きすぎます。"_s;
        // Width and height must each lie from 16 to 2000. Width is checked first, so a bad width
        // is reported even when the height is also bad. An empty width counts as too small.
        QTest::newRow("small width before large height") << u"15"_s << u"2001"_s << u"入力された幅が小さすぎます。"_s;
        QTest::newRow("large width after small height") << u"2001"_s << u"15"_s << u"入力された高さが小さすぎます。"_s;
        QTest::newRow("2000 x 2000") << u"2000"_s << u"2000"_s << QString();
        QTest::newRow("16 x 16") << u"16"_s << u"16"_s << QString();
    }
    void newSizeIsChecked()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        QVERIFY(m_window->LoadFile(saved(u"s.bmp"_s, cornersPicture(30, 20), "BMP")));
        // New after an unchanged file asks nothing. It clears the title and path, fills the
        // background and enables the size fields.
        child<QAction>(u"mnuNew"_s)->trigger();
        QCOMPARE(m_window->windowTitle(), u"無題"_s);
        QVERIFY(m_window->documentPath().isEmpty());
        QCOMPARE(canvas()->visibleImage().pixel(0, 0), PaintCanvas::backgroundColor().rgb());
        QVERIFY(child<QLineEdit>(u"txtWidth"_s)->isEnabled());
        child<QLineEdit>(u"txtWidth"_s)->setText(width);
        child<QLineEdit>(u"txtHeight"_s)->setText(height);
        child<QPushButton>(u"cmdSize"_s)->click();
        // An accepted size is applied silently and disables the size fields. A refused one shows
        // its message, keeps the 30 x 20 picture and leaves the button enabled for another try.
        if (message.isEmpty()) {
            QVERIFY(m_prompt.records().isEmpty());
            QCOMPARE(canvas()->imageSize(), QSize(width.toInt(), height.toInt()));
            QVERIFY(!child<QPushButton>(u"cmdSize"_s)->isEnabled());
            QVERIFY(!child<QLineEdit>(u"txtWidth"_s)->isEnabled());
        } else {
            QCOMPARE(m_prompt.last().text, message);
            QCOMPARE(m_prompt.last().icon, MsgIcon::Exclamation);
            QCOMPARE(canvas()->imageSize(), QSize(30, 20));
            QVERIFY(child<QPushButton>(u"cmdSize"_s)->isEnabled());
        }
    }

    void droppedFileLoadsAfterTheQuestion()
    {
        const QString file = saved(u"dropped.bmp"_s, cornersPicture(18, 19), "BMP");
        scribble();
        m_prompt.answerMessage(MsgAnswer::No);
        // The mime data is owned here and outlives both events sent with it.
        auto mime = std::make_unique<QMimeData>();
        mime->setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(canvas(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &drop);
        // The drop asked the save question, was answered No, and loaded the file.
        QCOMPARE(canvas()->imageSize(), QSize(18, 19));
        QCOMPARE(m_window->windowTitle(), file);

        auto text = std::make_unique<QMimeData>();
        text->setText(u"text"_s);
        QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, text.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &textEnter);
        // A drag carrying only text is refused at enter.
        QVERIFY(!textEnter.isAccepted());
    }

    void filePaneListsPicturesAndOpensThem()
    {
        const QString file = saved(u"pane.gif"_s, cornersPicture(22, 16), "GIF");
        saved(u"upper.PNG"_s, cornersPicture(16, 16), "PNG");
        QVERIFY(put(path(u"notes.txt"_s), "x"));
        // The pane lists picture files by extension in any letter case, including upper.PNG, and
        // leaves out the text file.
        QVERIFY(m_window->pane()->S_SetFolder(m_dir.path()));
        QStringList listed;
        for (int i = 0; i < m_window->pane()->fileBox()->count(); ++i)
            listed << m_window->pane()->fileBox()->item(i)->text();
        QVERIFY(listed.contains(u"pane.gif"_s));
        QVERIFY(listed.contains(u"upper.PNG"_s));
        QVERIFY(!listed.contains(u"notes.txt"_s));
        scribble();
        m_prompt.answerMessage(MsgAnswer::Cancel);
        Q_EMIT m_window->pane()->fileClicked(file);
        // Cancel to the save question keeps the picture the window started with, 256 x 256. No
        // then lets the same click load the 22 x 16 GIF.
        QCOMPARE(canvas()->imageSize(), QSize(256, 256));
        m_prompt.answerMessage(MsgAnswer::No);
        Q_EMIT m_window->pane()->fileClicked(file);
        QCOMPARE(canvas()->imageSize(), QSize(22, 16));
    }
};

QTEST_MAIN(tst_frmGraphicFiles)
#include "tst_frmGraphicFiles.moc"
