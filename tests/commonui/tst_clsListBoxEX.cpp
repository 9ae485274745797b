/*
 * Tests clsListBoxEX's QListWidget helpers: searching for a line, checking that a line exists,
 * selecting or clearing all, reading and setting the top visible row, row height and horizontal
 * scroll width. It also checks that captions and resizing apply only when the list is its own
 * window. kFruit supplies mixed case, shared prefixes and half-width katakana, and numberedLines
 * fills a list long enough to scroll.
 */
#include "common/clsListBoxEX.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// "Apple" and "apricot" share the prefix "ap", and "Banana" and "band" share "ban", so the rows
// show which match comes first and that case is ignored.
const QStringList kFruit{u"Apple"_s, u"apricot"_s, u"Banana"_s, u"band"_s, u"ｶﾀｶﾅ"_s};

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << u"行 %1"_s.arg(i);
    return lines;
}

} // namespace

class tst_clsListBoxEX : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("expectedCurrent");
        // Mode 0 needs the whole line, ignoring case. Mode 1 takes the first line that starts with
        // the text, so "AP" finds Apple at 0 before apricot. Mode 2 searches like mode 1 and also
        // makes the hit current and selected.
        QTest::newRow("0 equal ignoring case") << u"BANANA"_s << 0 << 2 << -1;
        QTest::newRow("0 needs the whole line") << u"ban"_s << 0 << -1 << -1;
        QTest::newRow("1 first line starting with it") << u"AP"_s << 1 << 0 << -1;
        QTest::newRow("1 whole line is a start too") << u"band"_s << 1 << 3 << -1;
        QTest::newRow("1 not found") << u"cherry"_s << 1 << -1 << -1;
        QTest::newRow("2 selects what it finds") << u"bAn"_s << 2 << 2 << 2;
        QTest::newRow("2 not found selects nothing") << u"x"_s << 2 << -1 << -1;
        // A mode outside 0..2, negative included, returns 0 rather than the -1 of "not found".
        QTest::newRow("other mode returns 0") << u"band"_s << 3 << 0 << -1;
        QTest::newRow("negative mode returns 0") << u"band"_s << -1 << 0 << -1;
    }
    void searchText()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(int, expected);
        QFETCH(int, expectedCurrent);
        QListWidget list;
        list.addItems(kFruit);
        QCOMPARE(clsListBoxEX().F_LB_SearchText(&list, text, mode), expected);
        QCOMPARE(list.currentRow(), expectedCurrent);
        // A hit in mode 2 selects exactly one row; every other row leaves nothing selected.
        QCOMPARE(list.selectedItems().size(), expectedCurrent < 0 ? 0 : 1);
    }

    void textExists_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("equal ignoring case") << kFruit << u"APRICOT"_s << true;
        QTest::newRow("a start is not enough") << kFruit << u"apri"_s << false;
        QTest::newRow("empty list") << QStringList() << QString() << false;
        // An empty row matches an empty search, while an empty list never matches.
        QTest::newRow("empty line found") << QStringList{u"a"_s, QString()} << QString() << true;
    }
    void textExists()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QListWidget list;
        list.addItems(lines);
        QCOMPARE(clsListBoxEX().F_LB_TextExists(&list, text), expected);
    }

    void allSelect_data()
    {
        QTest::addColumn<int>("selectionMode");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("selectedAfterSelect");
        QTest::newRow("extended") << int(QAbstractItemView::ExtendedSelection) << true << 5;
        QTest::newRow("multi") << int(QAbstractItemView::MultiSelection) << true << 5;
        QTest::newRow("single refuses") << int(QAbstractItemView::SingleSelection) << false << 1;
    }
    void allSelect()
    {
        QFETCH(int, selectionMode);
        QFETCH(bool, expected);
        QFETCH(int, selectedAfterSelect);
        QListWidget list;
        list.addItems(kFruit);
        list.setSelectionMode(QAbstractItemView::SelectionMode(selectionMode));
        // Row 1 is made current so that single selection starts with one selected row.
        list.setCurrentRow(1);
        const clsListBoxEX helper;
        QCOMPARE(helper.F_LB_AllSelect(&list, true), expected);
        QCOMPARE(helper.F_LB_GetSelectedNum(&list), selectedAfterSelect);
        QCOMPARE(helper.F_LB_AllSelect(&list, false), expected);
        // In single selection both calls return false and the one selected row stays, so the count
        // remains 1.
        QCOMPARE(helper.F_LB_GetSelectedNum(&list), expected ? 0 : 1);
    }

    void topIndex()
    {
        QListWidget list;
        list.addItems(numberedLines(100));
        // At 200x120 only a few of the 100 rows fit, so the list has room to scroll.
        list.resize(200, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const clsListBoxEX helper;
        QCOMPARE(helper.F_LB_GetDispTopIdx(&list), 0);
        QVERIFY(helper.F_LB_SetDispTopIdx(&list, 30));
        QCOMPARE(helper.F_LB_GetDispTopIdx(&list), 30);
        // Rows run from 0 to 99, so 100 and -1 are refused and the top stays at 30.
        QVERIFY(!helper.F_LB_SetDispTopIdx(&list, 100));
        QVERIFY(!helper.F_LB_SetDispTopIdx(&list, -1));
        QCOMPARE(helper.F_LB_GetDispTopIdx(&list), 30);
        // The last lines cannot reach the top; the list stops at its end.
        QVERIFY(helper.F_LB_SetDispTopIdx(&list, 99));
        QVERIFY(helper.F_LB_GetDispTopIdx(&list) < 99);
        QVERIFY(list.visualItemRect(list.item(99)).bottom() < list.viewport()->height());
    }

    void lineHeight()
    {
        QListWidget list;
        list.addItems(kFruit);
        list.resize(200, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(clsListBoxEX().F_LB_LineHeight(&list, 30));
        // QTRY_COMPARE waits for the item layout to refresh; the distance between the tops of two
        // neighbouring rows is the new height.
        QTRY_COMPARE(list.visualItemRect(list.item(3)).top() - list.visualItemRect(list.item(2)).top(),
                     30);
        // A height of 0 is refused.
        QVERIFY(!clsListBoxEX().F_LB_LineHeight(&list, 0));
    }

    void addScrollLetsShortLinesScroll()
    {
        QListWidget list;
        list.addItems(kFruit);
        list.resize(120, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The short lines fit, so the horizontal bar has no range before the call.
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
        QVERIFY(clsListBoxEX().F_LB_AddScroll(&list, 300));
        QTRY_VERIFY(list.horizontalScrollBar()->maximum() > 0);
        // Scroll range plus viewport width gives the content width, which must come out at the 300
        // pixels asked for.
        QCOMPARE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), 300);
    }

    void captionAndSizingOnlyForAListWindow_data()
    {
        QTest::addColumn<bool>("ownWindow");
        QTest::newRow("list as its own window") << true;
        QTest::newRow("list inside a window") << false;
    }
    void captionAndSizingOnlyForAListWindow()
    {
        QFETCH(bool, ownWindow);
        QWidget window;
        auto* list = new QListWidget;
        if (ownWindow)
            list->setParent(nullptr);
        else
            (new QVBoxLayout(&window))->addWidget(list);
        // The list is owned here only when no layout has reparented it into the window.
        std::unique_ptr<QListWidget> owned(ownWindow ? list : nullptr);
        // A fixed size makes minimum equal maximum; F_LB_ReSizeOK is expected to lift that only
        // for a list that is its own window.
        list->setFixedSize(150, 100);

        const clsListBoxEX helper;
        QCOMPARE(helper.F_LB_AddCaption(list, u"一覧"_s), ownWindow);
        QCOMPARE(list->windowTitle(), ownWindow ? u"一覧"_s : QString());
        QCOMPARE(helper.F_LB_ReSizeOK(list), ownWindow);
        QCOMPARE(list->minimumSize() == list->maximumSize(), !ownWindow);
    }
};

QTEST_MAIN(tst_clsListBoxEX)
#include "tst_clsListBoxEX.moc"
