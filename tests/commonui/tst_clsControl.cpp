/*
 * Exercises clsControl's up-down spinner and its button caption alignment through real widgets.
 * The spinner tests attach it to a QLineEdit and click its child tool buttons named stepUp and
 * stepDown. They then compare the box's text, and also check where the spinner sits, how the box's
 * right text margin changes, and what destroying the spinner undoes. The alignment tests render a
 * QPushButton to an image, find the caption's dark pixels before and after F_ButtonAlign, and read
 * the alignment back from the value a later call returns.
 */
#include "common/clsControl.h"

#include "common/UpDownButton.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The box around the caption's dark pixels, inside the button's bevel.
QRect captionBounds(QPushButton& button)
{
    // grab() paints the widget off screen, so no window needs to be shown; the 4-pixel inset skips
    // the bevel's dark border lines.
    const QImage image = button.grab().toImage();
    const int inset = 4;
    QRect bounds;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x) {
            // A grey level under 96 counts as caption ink; each such pixel is united into the box,
            // which grows to the smallest rectangle holding them all.
            if (qGray(image.pixel(x, y)) < 96)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    // Stays an invalid, empty QRect when no pixel is dark enough, which the callers check with
    // isValid().
    return bounds;
}

} // namespace

class tst_clsControl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void upDownSteps_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("steps");   // u up, d down
        QTest::addColumn<QString>("expected");
        // A start of 50 above the maximum of 20 is shown as 20.
        QTest::newRow("start shown") << 20 << 1 << 1 << QString() << QString() << u"1"_s;
        QTest::newRow("start clamped") << 20 << 1 << 50 << QString() << QString() << u"20"_s;
        QTest::newRow("up twice") << 20 << 1 << 1 << QString() << u"uu"_s << u"3"_s;
        QTest::newRow("wraps past the maximum") << 20 << 1 << 20 << QString() << u"u"_s << u"1"_s;
        QTest::newRow("wraps below the minimum") << 20 << 1 << 1 << QString() << u"d"_s << u"20"_s;
        // Stepping 999 up to 1000 must show a grouping separator, so the box text is formatted,
        // not a bare number.
        QTest::newRow("thousands separators") << 9999 << 0 << 999 << QString() << u"u"_s << u"1,000"_s;
        // The typed "1,500" is read with its separator, and stepping up continues from 1500 rather
        // than from the start of 1.
        QTest::newRow("typed number taken up") << 9999 << 0 << 1 << u"1,500"_s << u"u"_s << u"1,501"_s;
        QTest::newRow("typed text ignored") << 20 << 1 << 4 << u"abc"_s << u"u"_s << u"5"_s;
        // 99 lies outside 1..20, so it is ignored and the step down starts from the start value: 4
        // becomes 3.
        QTest::newRow("typed number out of range ignored")
            << 20 << 1 << 4 << u"99"_s << u"d"_s << u"3"_s;
        // With maximum 1 and minimum 20 the range is reversed, so the up button lowers the value:
        // 5 becomes 4.
        QTest::newRow("reversed range counts down") << 1 << 20 << 5 << QString() << u"u"_s << u"4"_s;
    }
    void upDownSteps()
    {
        QFETCH(int, maximum);
        QFETCH(int, minimum);
        QFETCH(int, start);
        QFETCH(QString, typed);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        QWidget window;
        auto* box = new QLineEdit(&window);
        // The arguments are the parent window, the buddy box, then maximum, minimum and start, in
        // that order.
        UpDownButton* upDown = clsControl().F_UpDownCreate(&window, box, maximum, minimum, start);
        QVERIFY(upDown);
        // A null QString means "type nothing", so an empty setText never overwrites what the
        // spinner wrote.
        if (!typed.isNull())
            box->setText(typed);
        auto* up = upDown->findChild<QToolButton*>(u"stepUp"_s);
        auto* down = upDown->findChild<QToolButton*>(u"stepDown"_s);
        // Each 'u' clicks the up button; any other character clicks down.
        for (QChar step : steps)
            QTest::mouseClick(step == u'u' ? up : down, Qt::LeftButton);
        QCOMPARE(box->text(), expected);
    }

    void upDownSitsInsideTheBuddysRightEdge()
    {
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->setGeometry(10, 10, 120, 26);
        const int marginBefore = box->textMargins().right();
        const clsControl helper;
        // QPointer turns null when the widget is deleted, which lets the test see S_UpDownDestroy
        // remove it.
        QPointer<UpDownButton> upDown = helper.F_UpDownCreate(&window, box, 20, 1, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(upDown->parentWidget(), box);
        QVERIFY(upDown->isVisible());
        QVERIFY(upDown->geometry().right() < box->width());
        QVERIFY(upDown->geometry().left() > box->width() / 2);
        // The margin grows by exactly the spinner's width, so typed text stops before the spinner
        // instead of running under it.
        QCOMPARE(box->textMargins().right(), marginBefore + upDown->width());

        // The spinner must follow the box's new right edge: with width 200 it lies between 100 and
        // 200.
        box->resize(200, 26);   // a layout giving the box more room
        QVERIFY(upDown->geometry().left() > 100);
        QVERIFY(upDown->geometry().right() < 200);

        // Destroying must delete the widget and give back the margin it took.
        helper.S_UpDownDestroy(upDown);
        QVERIFY(upDown.isNull());
        QCOMPARE(box->textMargins().right(), marginBefore);
        // A null spinner, a null parent and a null buddy are all accepted without a crash;
        // creation returns nullptr for either null.
        helper.S_UpDownDestroy(nullptr);
        QCOMPARE(helper.F_UpDownCreate(nullptr, box, 20, 1, 1), nullptr);
        QCOMPARE(helper.F_UpDownCreate(&window, nullptr, 20, 1, 1), nullptr);
    }

    void buttonAlignDrawsTheCaption_data()
    {
        QTest::addColumn<int>("vertical");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("expected");
        // Vertical 0, 1 and 2 map to centre, top and bottom; horizontal 0, 1 and 2 map to centre,
        // left and right.
        QTest::newRow("v0 h1: left, vertically centred")
            << 0 << 1 << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("v1 h2: top right") << 1 << 2 << int(Qt::AlignTop | Qt::AlignRight);
        QTest::newRow("v2 h0: bottom centre") << 2 << 0 << int(Qt::AlignBottom | Qt::AlignHCenter);
        // Values outside 0..2 add no flag on either axis, so the caption stays centred.
        QTest::newRow("other values add none") << 5 << -1 << 0;
    }
    void buttonAlignDrawsTheCaption()
    {
        QFETCH(int, vertical);
        QFETCH(int, horizontal);
        QFETCH(int, expected);
        // "MMMM" gives a wide block of dark pixels, and 240x90 leaves room for moves of more than
        // 40 pixels across and 10 pixels down.
        QPushButton button(u"MMMM"_s);
        button.resize(240, 90);
        const QRect centred = captionBounds(button);
        QVERIFY(centred.isValid());

        const Qt::Alignment set = Qt::Alignment::fromInt(expected);
        // On a fresh button the first call returns an empty alignment, since it reports what was
        // set before it.
        QCOMPARE(clsControl().F_ButtonAlign(&button, vertical, horizontal), Qt::Alignment());
        const QRect caption = captionBounds(button);
        // Antialiasing may shift a pixel column or row; the caption itself stays whole.
        const int slack = 6;
        // The caption may move but must keep its size within 2 pixels, so it is neither clipped
        // nor redrawn at another size.
        QVERIFY(qAbs(caption.width() - centred.width()) <= 2);
        QVERIFY(qAbs(caption.height() - centred.height()) <= 2);
        // Left and right alignment must move the caption more than 40 pixels; a centred axis may
        // shift by at most 6 pixels.
        if (set & Qt::AlignLeft)
            QVERIFY2(caption.left() < centred.left() - 40, "not moved to the left");
        else if (set & Qt::AlignRight)
            QVERIFY2(caption.left() > centred.left() + 40, "not moved to the right");
        else
            QVERIFY(qAbs(caption.left() - centred.left()) <= slack);
        if (set & Qt::AlignTop)
            QVERIFY2(caption.top() < centred.top() - 10, "not moved up");
        else if (set & Qt::AlignBottom)
            QVERIFY2(caption.top() > centred.top() + 10, "not moved down");
        else
            QVERIFY(qAbs(caption.top() - centred.top()) <= slack);

        // The next call reports what this one set.
        QCOMPARE(clsControl().F_ButtonAlign(&button, 0, 0), set);
    }

    void buttonAlignKeepsTheRestOfTheStyleSheet()
    {
        QPushButton button(u"MMMM"_s);
        button.setStyleSheet(u"color: red"_s);
        const clsControl helper;
        // The second call replaces the text-align set by the first instead of adding a second one,
        // and the existing "color: red" stays in front.
        helper.F_ButtonAlign(&button, 0, 1);
        helper.F_ButtonAlign(&button, 0, 2);
        QCOMPARE(button.styleSheet(), u"color: red; text-align: right;"_s);
    }
};

QTEST_MAIN(tst_clsControl)
#include "tst_clsControl.moc"
