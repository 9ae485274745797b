/*
 * Checks WidgetDump, which turns widgets into JSON. describe() covers one window, snapshot() lists
 * windows, hidden ones included, with the program's name, and a dump file is written on SIGUSR1
 * once installFromEnvironment() has read HAKONIWA_WIDGET_DUMP. makeWindow builds the one sample
 * window every test reads back, and findNamed walks the dump's nested "children" arrays to reach a
 * control by its objectName. The signal path runs in a second copy of this same executable started
 * with --child, which main sends to runChild instead of the test runner.
 */
#include "platform/WidgetDump.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {
// A subclass, so the dump must tell the nearest Qt class from the most derived one.
class NoteEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
};

// One control of each kind, in a state worth reading back.
QMainWindow* makeWindow()
{
    // The caller owns the returned window: the tests hold it in a unique_ptr and runChild deletes
    // it after the event loop ends.
    auto* window = new QMainWindow;
    window->setObjectName(u"frmSample"_s);
    window->setWindowTitle(u"見本"_s);
    // The File menu gets four entries in this order: an action with a shortcut, a separator, a
    // submenu holding one disabled entry, and a checked checkable action. menusGiveTheirActions
    // reads them back by position 0 to 3, so reordering here breaks that test.
    QMenu* file = window->menuBar()->addMenu(u"ファイル(&F)"_s);
    QAction* save = file->addAction(u"保存(&S)"_s);
    save->setShortcut(QKeySequence(u"Ctrl+S"_s));
    file->addSeparator();
    QMenu* recent = file->addMenu(u"最近(&R)"_s);
    recent->addAction(u"a.txt"_s)->setEnabled(false);
    QAction* top = file->addAction(u"常に手前に表示(&T)"_s);
    top->setCheckable(true);
    top->setChecked(true);

    auto* central = new QWidget(window);
    auto* layout = new QVBoxLayout(central);
    // add names the widget and puts it in the layout, which reparents it to central. It returns
    // the plain QWidget*, so each static_cast below only casts back to the type created in the
    // same statement.
    auto add = [&](QWidget* w, const QString& name) { w->setObjectName(name); layout->addWidget(w); return w; };
    add(new QLabel(u"ラベル"_s), u"lblTitle"_s)->setToolTip(u"説明"_s);
    // The parentheses are part of the objectName, and findNamed matches the whole string, so
    // "cmdGo(3)" must be looked up exactly as written.
    add(new QPushButton(u"実行(&G)"_s), u"cmdGo(3)"_s);
    static_cast<QCheckBox*>(add(new QCheckBox(u"折り返す"_s), u"chkWrap"_s))->setChecked(true);
    auto* line = static_cast<QLineEdit*>(add(new QLineEdit(u"入力"_s), u"txtName"_s));
    line->setReadOnly(true);
    // A NoteEdit rather than a QPlainTextEdit, so the dump's "class" and "type" keys must differ
    // for this node.
    static_cast<QPlainTextEdit*>(add(new NoteEdit(u"一行目\n二行目"_s), u"txtText"_s))->setReadOnly(false);
    static_cast<QSpinBox*>(add(new QSpinBox, u"spnSize"_s))->setValue(7);
    static_cast<QProgressBar*>(add(new QProgressBar, u"prgBar"_s))->setValue(42);
    // The display format is yyyy/MM/dd, but the dump's "value" must still be ISO "2026-12-12", so
    // the format shown must not leak into it.
    static_cast<QDateEdit*>(add(new QDateEdit(QDate(2026, 12, 12)), u"dtpDate"_s))->setDisplayFormat(u"yyyy/MM/dd"_s);
    auto* combo = static_cast<QComboBox*>(add(new QComboBox, u"cboFont"_s));
    combo->addItems({u"9"_s, u"10"_s, u"12"_s});
    combo->setCurrentIndex(1);
    auto* list = static_cast<QListWidget*>(add(new QListWidget, u"lstFile"_s));
    // MultiSelection lets rows 0 and 2 both stay selected, which the dump reports as "selected":
    // [0, 2].
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->addItems({u"あ"_s, u"い"_s, u"う"_s});
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    auto* table = static_cast<QTableWidget*>(add(new QTableWidget(2, 2), u"grdData"_s));
    table->setItem(0, 0, new QTableWidgetItem(u"名前"_s));
    table->setItem(0, 1, new QTableWidgetItem(u"値"_s));
    table->setItem(1, 0, new QTableWidgetItem(u"赤"_s));
    // The red foreground must come back as "#ff0000" at cellColors[1][0]. Cell (1,1) is left
    // without an item.
    table->item(1, 0)->setForeground(QColor(255, 0, 0));
    add(new QPushButton(u"無効"_s), u"cmdOff"_s)->setEnabled(false);
    window->setCentralWidget(central);
    return window;
}

// Depth-first search in preorder that returns the first node whose objectName matches. An empty
// object means no match, and callers treat it that way. A non-object child turns into an empty
// object with no children, so the recursion stops there.
QJsonObject findNamed(const QJsonObject& node, const QString& name)
{
    if (node.value(u"objectName"_s).toString() == name)
        return node;
    for (const QJsonValue& child : node.value(u"children"_s).toArray()) {
        const QJsonObject hit = findNamed(child.toObject(), name);
        if (!hit.isEmpty())
            return hit;
    }
    return {};
}

// Gives an empty object both when the file cannot be opened and when its contents are not a JSON
// object, since a failed parse yields a null document.
QJsonObject readDump(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Body of the --child process. "ready" is printed and flushed only after the dump is installed and
// the window is shown. The parent's waitForReadyRead depends on this, and stdout to a pipe is not
// flushed line by line. The 20000 ms single-shot ends the child on its own if the parent never
// terminates it.
int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    WidgetDump::installFromEnvironment();
    QMainWindow* window = makeWindow();
    window->show();
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    delete window;
    return rc;
}
}  // namespace

class tst_WidgetDump : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row names a control by objectName, a key in that control's JSON node, and the value the
    // key must hold, compared as a QVariant.
    void controlsReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("label text") << u"lblTitle"_s << u"text"_s << QVariant(u"ラベル"_s);
        QTest::newRow("label tool tip") << u"lblTitle"_s << u"toolTip"_s << QVariant(u"説明"_s);
        // The dumped text keeps the & mnemonic marker as set; it is not stripped.
        QTest::newRow("button text keeps &") << u"cmdGo(3)"_s << u"text"_s << QVariant(u"実行(&G)"_s);
        QTest::newRow("button class") << u"cmdGo(3)"_s << u"class"_s << QVariant(u"QPushButton"_s);
        QTest::newRow("check box") << u"chkWrap"_s << u"checked"_s << QVariant(true);
        QTest::newRow("line edit") << u"txtName"_s << u"text"_s << QVariant(u"入力"_s);
        QTest::newRow("line edit read-only") << u"txtName"_s << u"readOnly"_s << QVariant(true);
        QTest::newRow("plain text whole") << u"txtText"_s << u"text"_s << QVariant(u"一行目\n二行目"_s);
        QTest::newRow("subclass: nearest Qt class") << u"txtText"_s << u"class"_s << QVariant(u"QPlainTextEdit"_s);
        QTest::newRow("subclass: own type") << u"txtText"_s << u"type"_s << QVariant(u"NoteEdit"_s);
        QTest::newRow("spin box") << u"spnSize"_s << u"value"_s << QVariant(7);
        QTest::newRow("progress bar") << u"prgBar"_s << u"value"_s << QVariant(42);
        QTest::newRow("date edit as ISO") << u"dtpDate"_s << u"value"_s << QVariant(u"2026-12-12"_s);
        QTest::newRow("combo current text") << u"cboFont"_s << u"currentText"_s << QVariant(u"10"_s);
        QTest::newRow("combo current index") << u"cboFont"_s << u"currentIndex"_s << QVariant(1);
        QTest::newRow("combo items") << u"cboFont"_s << u"items"_s << QVariant(QVariantList{u"9"_s, u"10"_s, u"12"_s});
        QTest::newRow("list items") << u"lstFile"_s << u"items"_s << QVariant(QVariantList{u"あ"_s, u"い"_s, u"う"_s});
        // Selection is reported as row indexes, not item texts.
        QTest::newRow("list selection") << u"lstFile"_s << u"selected"_s << QVariant(QVariantList{0, 2});
        QTest::newRow("disabled") << u"cmdOff"_s << u"enabled"_s << QVariant(false);
        QTest::newRow("window title") << u"frmSample"_s << u"title"_s << QVariant(u"見本"_s);
    }
    void controlsReadBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        std::unique_ptr<QMainWindow> window(makeWindow());
        window->show();
        const QJsonObject node = findNamed(WidgetDump::describe(window.get()), name);
        QVERIFY2(!node.isEmpty(), qPrintable(name));
        // A key missing from the node reads as an undefined JSON value whose variant is null, so
        // the comparison fails instead of passing silently.
        QCOMPARE(node.value(key).toVariant(), expected);
    }

    // "rows" is an array of rows, each an array of cell texts, and "cellColors" has the same
    // row-then-column shape. So rows[0][1] is "値" and cellColors[1][0] is the red cell.
    void tablesGiveRowsAndColours()
    {
        std::unique_ptr<QMainWindow> window(makeWindow());
        const QJsonObject grid = findNamed(WidgetDump::describe(window.get()), u"grdData"_s);
        QCOMPARE(grid.value(u"rows"_s).toArray().at(0).toArray().at(1).toString(), u"値"_s);
        QCOMPARE(grid.value(u"cellColors"_s).toArray().at(1).toArray().at(0).toString(), u"#ff0000"_s);
    }

    void menusGiveTheirActions()
    {
        std::unique_ptr<QMainWindow> window(makeWindow());
        const QJsonObject root = WidgetDump::describe(window.get());
        // The menu bar is looked for only among the root's direct children. If it is not there,
        // bar stays empty and the size check below fails.
        QJsonObject bar;
        for (const QJsonValue& c : root.value(u"children"_s).toArray())
            if (c.toObject().value(u"class"_s).toString() == u"QMenuBar"_s)
                bar = c.toObject();
        const QJsonArray top = bar.value(u"actions"_s).toArray();
        QCOMPARE(top.size(), 1);
        QCOMPARE(top.at(0).toObject().value(u"text"_s).toString(), u"ファイル(&F)"_s);
        // A menu action's "menu" key holds its submenu's entries. Entry 2 is the 最近 submenu, whose
        // one entry was disabled in makeWindow.
        const QJsonArray items = top.at(0).toObject().value(u"menu"_s).toArray();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.at(0).toObject().value(u"shortcut"_s).toString(), u"Ctrl+S"_s);
        QCOMPARE(items.at(1).toObject().value(u"separator"_s).toBool(), true);
        QCOMPARE(items.at(2).toObject().value(u"menu"_s).toArray().at(0).toObject().value(u"enabled"_s).toBool(), false);
        QCOMPARE(items.at(3).toObject().value(u"checkable"_s).toBool(), true);
        QCOMPARE(items.at(3).toObject().value(u"checked"_s).toBool(), true);
    }

    // The window is never shown but must still appear. found is set only for an entry that reports
    // "visible": false, so a listing that skipped hidden windows, or reported this one as visible,
    // fails.
    void snapshotListsHiddenWindowsToo()
    {
        std::unique_ptr<QMainWindow> window(makeWindow());  // never shown
        bool found = false;
        for (const QJsonValue& w : WidgetDump::snapshot().value(u"windows"_s).toArray())
            if (w.toObject().value(u"objectName"_s).toString() == u"frmSample"_s)
                found = !w.toObject().value(u"visible"_s).toBool();
        QVERIFY(found);
        QCOMPARE(WidgetDump::snapshot().value(u"program"_s).toString(), u"tst_WidgetDump"_s);
    }

    void signalWritesTheFileInAChild()
    {
        QTemporaryDir dir;
        const QString dump = dir.path() + u"/dump.json"_s;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HAKONIWA_WIDGET_DUMP"_s, dump);
        // The offscreen platform lets the child show its window without a display.
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        child.setProcessEnvironment(env);
        // The test binary itself with --child, which main sends to runChild.
        child.start(QCoreApplication::applicationFilePath(), {u"--child"_s});
        // Returns once the child has printed "ready", meaning the dump route is installed and the
        // window is shown.
        QVERIFY(child.waitForReadyRead(10000));
        QVERIFY(!QFile::exists(dump));  // nothing before it is asked for
        ::kill(pid_t(child.processId()), SIGUSR1);
        // QTRY_VERIFY_WITH_TIMEOUT keeps processing events while it polls, for up to 10 s, for the
        // file the child writes.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dump), 10000);
        const QJsonObject first = readDump(dump);
        QCOMPARE(first.value(u"program"_s).toString(), u"tst_WidgetDump"_s);
        bool found = false;
        for (const QJsonValue& w : first.value(u"windows"_s).toArray())
            found = found || !findNamed(w.toObject(), u"cmdGo(3)"_s).isEmpty();
        QVERIFY(found);
        // The file is removed before the second signal so the next wait can only pass on a fresh
        // write.
        QVERIFY(QFile::remove(dump));
        ::kill(pid_t(child.processId()), SIGUSR1);  // again: the route stays open
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dump), 10000);
        QVERIFY(QFile::remove(dump));
        // The child is ended here rather than left to run until its own 20 s timer.
        child.terminate();
        QVERIFY(child.waitForFinished(10000));
    }

    void nothingInstalledWithoutTheVariable()
    {
        // Counts WidgetDump children of qApp before and after rather than expecting zero, so a
        // dump installed earlier in the run does not upset the check.
        qunsetenv("HAKONIWA_WIDGET_DUMP");
        const int before = qApp->findChildren<WidgetDump*>().size();
        WidgetDump::installFromEnvironment();
        QCOMPARE(qApp->findChildren<WidgetDump*>().size(), before);
    }
};

int main(int argc, char** argv)
{
    // Checked before any QApplication exists, so the child builds only its own application and
    // never runs the test suite.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QApplication app(argc, argv);
    tst_WidgetDump test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_WidgetDump.moc"
