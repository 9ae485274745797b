/*
 * Turns every top-level widget tree of the running program into JSON and writes it to a file when
 * the program quits and on SIGUSR1. snapshot lists the windows, and describe recurses through
 * child widgets, filling each object from helpers chosen by widget type. The signal handler only
 * writes a byte into the socket pair held in g_signalPipe. A QSocketNotifier on the other end
 * calls onSignalPipe in the event loop, and that writes the dump. The first instance that sets up
 * this route owns it, and its destructor removes it.
 */
#include "platform/WidgetDump.h"

#include "platform/AtomicFile.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Both ends of the socket pair, -1 while no instance has installed the SIGUSR1 route; the handler
// writes to [0] and the notifier reads [1].
int g_signalPipe[2] = {-1, -1};

// The nearest class of Qt's own in the widget's ancestry: ours do not start with "Q".
QString qtClassName(const QMetaObject* meta)
{
    for (; meta; meta = meta->superClass()) {
        const char* name = meta->className();
        // A name counts as Qt's when 'Q' is followed by an upper-case letter: QLineEdit qualifies,
        // Quota does not.
        if (name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z')
            return QString::fromLatin1(name);
    }
    return u"QWidget"_s;
}

// The most derived class, also for classes that carry no meta-object of their own.
QString mostDerivedName(const QWidget* w)
{
    // typeid on the dereferenced pointer gives the dynamic type, so a subclass without Q_OBJECT
    // still reports its own name.
    const char* mangled = typeid(*w).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free releases it; on failure status is
    // nonzero and the meta-object's class name is used instead.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString name = QString::fromLatin1(status == 0 && plain ? plain.get() : w->metaObject()->className());
    // Only the last scope is kept, e.g. "app::ui::FileList" becomes "FileList".
    const qsizetype colons = name.lastIndexOf(u"::"_s);
    return colons >= 0 ? name.mid(colons + 2) : name;
}

QJsonArray geometryOf(const QWidget* w)
{
    const QRect g = w->geometry();
    return QJsonArray{g.x(), g.y(), g.width(), g.height()};
}

QString textColorOf(const QWidget* w)
{
    return w->palette().color(w->foregroundRole()).name();
}

QString cellColor(const QModelIndex& index, const QWidget* view)
{
    // A model may give ForegroundRole as a QBrush or a QColor; a NoBrush brush or an invalid
    // colour falls through to the view's Text colour.
    const QVariant fg = index.data(Qt::ForegroundRole);
    if (fg.canConvert<QBrush>() && fg.value<QBrush>().style() != Qt::NoBrush)
        return fg.value<QBrush>().color().name();
    if (fg.canConvert<QColor>() && fg.value<QColor>().isValid())
        return fg.value<QColor>().name();
    return view->palette().color(QPalette::Text).name();
}

void addText(QJsonObject& o, const QWidget* w)
{
    // Only the first matching branch applies, so each widget gets one set of keys; a dialog's
    // inner labels and buttons appear again under its children.
    if (auto* box = qobject_cast<const QMessageBox*>(w)) {
        o[u"text"_s] = box->text();
        o[u"informativeText"_s] = box->informativeText();
    } else if (auto* input = qobject_cast<const QInputDialog*>(w)) {
        o[u"text"_s] = input->labelText();
        switch (input->inputMode()) {
        case QInputDialog::IntInput: o[u"value"_s] = input->intValue(); break;
        case QInputDialog::DoubleInput: o[u"value"_s] = input->doubleValue(); break;
        case QInputDialog::TextInput: o[u"value"_s] = input->textValue(); break;
        }
    } else if (auto* label = qobject_cast<const QLabel*>(w)) {
        o[u"text"_s] = label->text();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        o[u"text"_s] = button->text();
        if (button->isCheckable())
            o[u"checked"_s] = button->isChecked();
    } else if (auto* line = qobject_cast<const QLineEdit*>(w)) {
        o[u"text"_s] = line->text();
        o[u"readOnly"_s] = line->isReadOnly();
    } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
        o[u"text"_s] = plain->toPlainText();
        o[u"readOnly"_s] = plain->isReadOnly();
    } else if (auto* rich = qobject_cast<const QTextEdit*>(w)) {
        o[u"text"_s] = rich->toPlainText();
        o[u"readOnly"_s] = rich->isReadOnly();
    } else if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        o[u"text"_s] = group->title();
        if (group->isCheckable())
            o[u"checked"_s] = group->isChecked();
    }
}

void addValue(QJsonObject& o, const QWidget* w)
{
    if (auto* dt = qobject_cast<const QDateTimeEdit*>(w)) {
        // The value follows what the edit displays: date and time sections give an ISO date-time,
        // date sections alone an ISO date, otherwise an ISO time.
        o[u"value"_s] = dt->displayedSections() & QDateTimeEdit::DateSections_Mask
                            ? (dt->displayedSections() & QDateTimeEdit::TimeSections_Mask
                                   ? dt->dateTime().toString(Qt::ISODate)
                                   : dt->date().toString(Qt::ISODate))
                            : dt->time().toString(Qt::ISODate);
        o[u"readOnly"_s] = dt->isReadOnly();
    } else if (auto* spin = qobject_cast<const QSpinBox*>(w)) {
        o[u"value"_s] = spin->value();
        o[u"readOnly"_s] = spin->isReadOnly();
    } else if (auto* dspin = qobject_cast<const QDoubleSpinBox*>(w)) {
        o[u"value"_s] = dspin->value();
        o[u"readOnly"_s] = dspin->isReadOnly();
    } else if (auto* slider = qobject_cast<const QAbstractSlider*>(w)) {
        o[u"value"_s] = slider->value();
    } else if (auto* progress = qobject_cast<const QProgressBar*>(w)) {
        o[u"value"_s] = progress->value();
    }
}

QJsonArray selectedRows(const QItemSelectionModel* selection, const QModelIndex& root)
{
    QJsonArray rows;
    if (!selection)
        return rows;
    // Selected indexes come one per cell, so each row is kept once and only under the view's root:
    // cells (2,0), (2,1) and (0,0) give [0, 2].
    QList<int> picked;
    for (const QModelIndex& i : selection->selectedIndexes())
        if (i.parent() == root && !picked.contains(i.row()))
            picked.append(i.row());
    std::sort(picked.begin(), picked.end());
    for (int r : picked)
        rows.append(r);
    return rows;
}

void addItems(QJsonObject& o, const QWidget* w)
{
    // A combo box is not an item view, so it is handled here and returns before the model walk
    // below.
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        o[u"items"_s] = items;
        o[u"currentText"_s] = combo->currentText();
        o[u"currentIndex"_s] = combo->currentIndex();
        return;
    }
    auto* view = qobject_cast<const QAbstractItemView*>(w);
    if (!view || !view->model())
        return;
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    const int rowCount = model->rowCount(root);
    const int columnCount = model->columnCount(root);
    // A tree view with more than one column is dumped as a table. With one column it gives, like a
    // list view, only column 0. Either way only the rows directly under the root are read.
    const bool table = qobject_cast<const QTableView*>(w)
                       || (qobject_cast<const QTreeView*>(w) && columnCount > 1);
    if (table) {
        QJsonArray rows, colors;
        for (int r = 0; r < rowCount; ++r) {
            QJsonArray cells, cellColors;
            for (int c = 0; c < columnCount; ++c) {
                const QModelIndex index = model->index(r, c, root);
                cells.append(index.data(Qt::DisplayRole).toString());
                cellColors.append(cellColor(index, w));
            }
            rows.append(cells);
            colors.append(cellColors);
        }
        o[u"rows"_s] = rows;
        // cellColors runs parallel to rows, so cellColors[r][c] is the colour of rows[r][c].
        o[u"cellColors"_s] = colors;
    } else {
        QJsonArray items;
        for (int r = 0; r < rowCount; ++r)
            items.append(model->index(r, 0, root).data(Qt::DisplayRole).toString());
        o[u"items"_s] = items;
    }
    o[u"selected"_s] = selectedRows(view->selectionModel(), root);
}

// The actions a widget shows as a menu or bar of its own; other widgets' actions are shortcuts.
QList<QAction*> shownActions(const QWidget* w)
{
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w) || qobject_cast<const QToolBar*>(w))
        return w->actions();
    if (auto* push = qobject_cast<const QPushButton*>(w); push && push->menu())
        return push->menu()->actions();
    if (auto* tool = qobject_cast<const QToolButton*>(w); tool && tool->menu())
        return tool->menu()->actions();
    // A button without a menu gives an empty list, so describe adds no actions key for it.
    return {};
}
}  // namespace

// Shortcuts are written in portable text such as "Ctrl+S". An action without a submenu gets an
// empty menu array, so every entry has the same keys.
QJsonArray WidgetDump::describeActions(const QList<QAction*>& actions)
{
    QJsonArray list;
    for (const QAction* a : actions) {
        QJsonObject o;
        o[u"text"_s] = a->text();
        o[u"shortcut"_s] = a->shortcut().toString(QKeySequence::PortableText);
        o[u"toolTip"_s] = a->toolTip();
        o[u"checkable"_s] = a->isCheckable();
        o[u"checked"_s] = a->isChecked();
        o[u"enabled"_s] = a->isEnabled();
        o[u"visible"_s] = a->isVisible();
        o[u"separator"_s] = a->isSeparator();
        o[u"menu"_s] = a->menu() ? describeActions(a->menu()->actions()) : QJsonArray();
        list.append(o);
    }
    return list;
}

QJsonObject WidgetDump::describe(const QWidget* w)
{
    QJsonObject o;
    // A subclass of QTreeView gets class "QTreeView" and its own name as type.
    o[u"class"_s] = qtClassName(w->metaObject());
    o[u"type"_s] = mostDerivedName(w);
    o[u"objectName"_s] = w->objectName();
    o[u"visible"_s] = w->isVisible();
    o[u"enabled"_s] = w->isEnabled();
    o[u"geometry"_s] = geometryOf(w);
    o[u"color"_s] = textColorOf(w);
    // The title key appears only for windows, and toolTip only when the tooltip is set, so readers
    // must allow for either key to be absent.
    if (w->isWindow())
        o[u"title"_s] = w->windowTitle();
    if (!w->toolTip().isEmpty())
        o[u"toolTip"_s] = w->toolTip();
    // All three helpers run on every widget; each adds keys only for the widget types it knows.
    addText(o, w);
    addValue(o, w);
    addItems(o, w);
    const QList<QAction*> actions = shownActions(w);
    if (!actions.isEmpty())
        o[u"actions"_s] = describeActions(actions);
    QJsonArray children;
    // Child windows (menus, dialogs) are listed once, among the top-level windows.
    for (const QObject* child : w->children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            children.append(describe(static_cast<const QWidget*>(child)));
    o[u"children"_s] = children;
    return o;
}

QJsonObject WidgetDump::snapshot()
{
    QJsonArray windows;
    // Hidden top-level widgets are included too, with visible false.
    for (const QWidget* w : QApplication::topLevelWidgets())
        windows.append(describe(w));
    return QJsonObject{{u"program"_s, QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
                       {u"windows"_s, windows}};
}

bool WidgetDump::write() const
{
    // The dump has no window of its own to complain in; whoever set the variable reads stderr.
    const QString error = AtomicFile::F_Replace(m_path, QJsonDocument(snapshot()).toJson(QJsonDocument::Indented));
    // The error text may hold line breaks; they become spaces so the warning stays on one line.
    if (!error.isEmpty())
        qWarning("HAKONIWA_WIDGET_DUMP: cannot write %s: %s", qPrintable(m_path),
                 qPrintable(QString(error).replace(u"\r\n"_s, u" "_s)));
    return error.isEmpty();
}

void WidgetDump::installFromEnvironment()
{
    const QString path = qEnvironmentVariable("HAKONIWA_WIDGET_DUMP");
    // Without an application object there is no aboutToQuit to hook, so nothing is installed.
    if (path.isEmpty() || !qApp)
        return;
    // Parented to the application object, which owns and later deletes it.
    new WidgetDump(path, qApp);
}

WidgetDump::WidgetDump(QString path, QObject* parent) : QObject(parent), m_path(std::move(path))
{
    // Every instance writes on quit, including one that did not get the signal route.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { write(); });
    if (g_signalPipe[0] >= 0)
        return;  // one program, one signal route
    // The socket pair is created with SOCK_CLOEXEC, so its ends are not inherited by programs this
    // one starts. Both ends are then made non-blocking, so the handler never stalls and the drain
    // loop ends when no byte is left.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    ::fcntl(g_signalPipe[0], F_SETFL, O_NONBLOCK);
    ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    // The notifier watches the end the handler does not write to, so each byte the handler sends
    // wakes the event loop.
    m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WidgetDump::onSignalPipe);
    struct sigaction action {};
    action.sa_handler = &WidgetDump::onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

WidgetDump::~WidgetDump()
{
    // Only the instance that installed the route removes it. SIGUSR1 goes back to its default
    // action, which ends the process. Both slots return to -1 so that a later instance can install
    // the route again.
    if (!m_notifier)
        return;
    ::signal(SIGUSR1, SIG_DFL);
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

// Only async-signal-safe work here: one byte into the pipe; the event loop does the rest.
void WidgetDump::onSignal(int)
{
    const char byte = 1;
    // The result is ignored: when the buffer is full the write fails, and a byte is already
    // waiting to trigger a dump.
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
}

void WidgetDump::onSignalPipe()
{
    char buffer[64];
    // Several signals that arrive before the event loop runs give a single dump: all waiting bytes
    // are read, then the file is written once.
    while (::read(g_signalPipe[1], buffer, sizeof buffer) > 0) {
    }
    write();
}
