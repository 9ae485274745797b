/*
 * Checks that ElidedLabel cuts its text to the width it is given, keeps the full text retrievable,
 * and shows the full text as a tooltip only when it was cut. With middle elision, both ends of a
 * long path must survive.
 */
#include "common/ElidedLabel.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ElidedLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortensToItsWidth_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortened");
        // Eight copies of a long folder name make the text far wider than the 300-pixel label.
        const QString longPath = u"/home/user/とても長いフォルダの名前/"_s.repeated(8) + u"最後のファイル.txt"_s;
        QTest::newRow("short name") << int(Qt::ElideRight) << u"メモ帳"_s << false;
        QTest::newRow("long name, end cut") << int(Qt::ElideRight) << longPath << true;
        QTest::newRow("long path, middle cut") << int(Qt::ElideMiddle) << longPath << true;
    }
    void shortensToItsWidth()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(bool, shortened);
        QWidget window;
        auto* label = new ElidedLabel(Qt::TextElideMode(mode), &window);
        label->setFullText(text);
        // The label gets a fixed 300-pixel width. The label is owned by the window, and waiting
        // for the window to be exposed lets the geometry take effect before text() is read.
        label->setGeometry(0, 0, 300, label->sizeHint().height());
        window.resize(300, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(label->fullText(), text);
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
        QCOMPARE(label->text() != text, shortened);
        QCOMPARE(label->toolTip(), shortened ? text : QString());
        if (mode == Qt::ElideMiddle && shortened) {
            QVERIFY(label->text().startsWith(u"/home/"_s));
            QVERIFY(label->text().endsWith(u".txt"_s));
        }
        // The text never asks for room: a long one must not widen its window.
        QVERIFY(label->sizeHint().width() < 300);
    }
};

QTEST_MAIN(tst_ElidedLabel)
#include "tst_ElidedLabel.moc"
