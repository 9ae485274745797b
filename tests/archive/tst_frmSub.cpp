/*
 * Exercises the archive windows: frmSub shows one of its two views at a time and only hides itself
 * when closed, ArchiveWindowText builds a fixed table of back-end rows from an ArchiverSet, and
 * frmList lists those same rows in a modal dialog. Every ArchiverSet here is built from scripted
 * archivers through setOf, which hands ownership of each one to the set.
 */
#include "archive/ArchiveWindowText.h"
#include "archive/ArchiverSet.h"
#include "archive/frmList.h"
#include "archive/frmSub.h"
#include "tests/archive/ScriptedArchiver.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Wraps each raw pointer in a unique_ptr so the ArchiverSet owns and frees them; callers pass
// freshly new-ed objects and must not delete them, and passing the same pointer twice would free
// it twice.
std::unique_ptr<ArchiverSet> setOf(std::initializer_list<ScriptedArchiver*> backends)
{
    std::vector<std::unique_ptr<clsArchiver>> owned;
    for (ScriptedArchiver* backend : backends)
        owned.emplace_back(backend);
    return std::make_unique<ArchiverSet>(std::move(owned));
}

// Collects the item texts in display order so the list can be compared as a whole with the
// QStringList from F_BackendRows.
QStringList rowsOf(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

} // namespace

class tst_frmSub : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void viewsShowOneAtATime()
    {
        frmSub sub;
        sub.show();
        QCOMPARE(sub.currentView(), 0);
        auto* list = sub.findChild<QListWidget*>(u"lstLog"_s);
        auto* dump = sub.findChild<QPlainTextEdit*>(u"txtDump"_s);
        QVERIFY(list->isVisible());
        QVERIFY(!dump->isVisible());
        // The button named "optView(1)" selects the second view; clicking it swaps which widget is
        // visible and which button is checked.
        sub.findChild<QToolButton*>(u"optView(1)"_s)->click();
        QVERIFY(!list->isVisible());
        QVERIFY(dump->isVisible());
        QVERIFY(dump->isReadOnly());
        QVERIFY(sub.findChild<QToolButton*>(u"optView(1)"_s)->isChecked());
        QVERIFY(!sub.findChild<QToolButton*>(u"optView(0)"_s)->isChecked());
    }

    void closingOnlyHides()
    {
        frmSub sub;
        sub.show();
        QSignalSpy hidden(&sub, &frmSub::hiddenByUser);
        // close() returning false means the close event was refused; the window is hidden instead
        // and hiddenByUser fires exactly once.
        QVERIFY(!sub.close());
        QVERIFY(!sub.isVisible());
        QCOMPARE(hidden.count(), 1);
        // Setting the dump after the window was hidden shows the widget is still alive and still
        // accepts text.
        sub.S_SetDump(u"00000000 4D 5A"_s);
        QCOMPARE(sub.findChild<QPlainTextEdit*>(u"txtDump"_s)->toPlainText(), u"00000000 4D 5A"_s);
    }

    void backendRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("present, two decimals") << 11 << u"ZIP　UNZIP32.DLL　Ver 2.51"_s;
        QTest::newRow("present, whole version") << 9 << u"TAR　TAR32.DLL    Ver 3.00"_s;
        QTest::newRow("absent back-end") << 7 << u"LZH　UNLHA32.DLL　なし"_s;
        QTest::newRow("no back-end at all") << 0 << u"7Z 　7-ZIP32.DLL  なし"_s;
        QTest::newRow("writer is its own row") << 12 << u"ZIP　ZIP32J.DLL　 なし"_s;
    }
    void backendRows()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        // Two back-ends are present, with versions 251 and 300, and one is absent; the rows show
        // the version in hundredths, so 251 becomes "2.51" and 300 becomes "3.00".
        const auto set = setOf({new ScriptedArchiver(u"ZIP"_s, u"Unzip32.dll"_s, true, 251),
                                new ScriptedArchiver(u"TAR"_s, u"Tar32.dll"_s, true, 300),
                                new ScriptedArchiver(u"LZH"_s, u"Unlha32.dll"_s, false, 213)});
        const QStringList rows = ArchiveWindowText::F_BackendRows(*set);
        // The row count stays at 13 whatever the set holds, so rows 0 and 12, which have no
        // back-end in this set, are still produced.
        QCOMPARE(rows.size(), 13);
        QCOMPARE(rows.at(row), text);
    }

    void backendListClosesWithEscape()
    {
        const auto set = setOf({new ScriptedArchiver(u"ZIP"_s, u"Unzip32.dll"_s, true, 251)});
        frmList list(*set);
        QCOMPARE(list.windowTitle(), u"DLL 一覧(ESC キーで終了)"_s);
        QVERIFY(list.isModal());
        QCOMPARE(rowsOf(list.findChild<QListWidget*>(u"lstDll"_s)), ArchiveWindowText::F_BackendRows(*set));
        QVERIFY(list.findChild<QPushButton*>(u"cmdWeb"_s)->isHidden());
        // exec() runs its own event loop and blocks, so the Escape press is queued with a
        // zero-delay timer that only fires once that loop is running; the OK click below is queued
        // the same way.
        QTimer::singleShot(0, &list, [&list] { QTest::keyClick(&list, Qt::Key_Escape); });
        // Escape rejects the dialog without destroying it, which is why the same dialog can be
        // exec'd a second time and accepted through cmdOK.
        QCOMPARE(list.exec(), int(QDialog::Rejected));
        QTimer::singleShot(0, &list, [&list] { list.findChild<QPushButton*>(u"cmdOK"_s)->click(); });
        QCOMPARE(list.exec(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(tst_frmSub)
#include "tst_frmSub.moc"
