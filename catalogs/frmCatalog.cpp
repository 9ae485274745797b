// Building the catalog window: form controls, menus, toolbar, search box and hint line.
#include "catalogs/frmCatalog.h"

#include "common/SharedServices.h"
#include "platform/IPrompt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QColor kFocusColor(255, 255, 0);

} // namespace

frmCatalog::frmCatalog(SharedServices& services, const CatalogLayout& layout, QWidget* parent)
    : QMainWindow(parent),
      m_services(services),
      m_prompt(services.platform.promptRef()),
      m_layout(layout),
      m_store(layout, services.dataFolder)
{
    setObjectName(u"frmCatalog"_s);
    // One slot per field, filled by createEditor while the form is built; a field that is never
    // placed in the form keeps a null editor.
    m_editors.resize(layout.fields.size());
}

frmCatalog::~frmCatalog() = default;

void frmCatalog::load()
{
    m_dateTitle = m_layout.title + u"  "_s + m_services.main.F_GetDateText(false);
    setWindowTitle(m_dateTitle);
    // Menus and toolbar come first, then the subclass's form and the bottom row; the store is
    // opened only after that, so S_ShowRecord has controls to fill. A failed open is only warned
    // about, and the (blank) record is shown anyway.
    createMenus();
    createToolBar();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->addWidget(createForm(), 1);
    column->addWidget(createBottom());
    setCentralWidget(central);
    const QString error = m_store.F_Open();
    if (!error.isEmpty())
        warn(error);
    S_ShowRecord();
}

QWidget* frmCatalog::createEditor(int field)
{
    const CatalogField& f = m_layout.fields.at(field);
    QWidget* widget = nullptr;
    if (f.type == CatalogField::Type::Flag) {
        auto* check = new QCheckBox(f.caption);
        check->setAutoFillBackground(true);
        widget = check;
    } else if (f.type == CatalogField::Type::List) {
        auto* combo = new QComboBox;
        combo->addItems(f.entries);
        widget = combo;
    } else {
        auto* edit = new QLineEdit;
        // setMaxLength counts QString characters, so this caps typing at f.limit characters, not
        // bytes.
        edit->setMaxLength(f.limit);
        // Wide enough for what the field holds, in half-width characters, up to a point.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * qMin(f.width, 36) + 12);
        widget = edit;
    }
    // Controls are numbered by kind in field order: txtField(0) is the first text field.
    int index = 0;
    // Counts the earlier fields of the same type: for fields typed Text, Flag, Text, the third one
    // becomes txtField(1).
    for (int i = 0; i < field; ++i)
        index += m_layout.fields.at(i).type == f.type ? 1 : 0;
    const QString prefix = f.type == CatalogField::Type::Flag ? u"chkFlag"_s
        : f.type == CatalogField::Type::List                  ? u"cboList"_s
                                                              : u"txtField"_s;
    widget->setObjectName(u"%1(%2)"_s.arg(prefix).arg(index));
    widget->setToolTip(f.caption);
    watchFocus(widget);
    m_editors[field] = widget;
    return widget;
}

void frmCatalog::watchFocus(QWidget* widget)
{
    widget->installEventFilter(this);
    // An editable combo's inner line edit takes the focus itself, so it needs the filter too for
    // the focus colour and Enter handling.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
        combo->lineEdit()->installEventFilter(this);
}

QWidget* frmCatalog::singlePageForm(int fieldCount)
{
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(positionLabel());
    column->addLayout(top);
    QList<int> fields;
    for (int field = 0; field < fieldCount; ++field)
        fields.append(field);
    column->addWidget(fieldGrid(fields, 2), 1);
    return form;
}

QWidget* frmCatalog::fieldGrid(const QList<int>& fields, int columns)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    int cell = 0;
    auto* flags = new QHBoxLayout;
    for (const int field : fields) {
        QWidget* widget = createEditor(field);
        const CatalogField& f = m_layout.fields.at(field);
        if (f.type == CatalogField::Type::Flag) {
            flags->addWidget(widget);
            continue;
        }
        auto* label = new QLabel(f.caption);
        label->setBuddy(widget);
        // cell counts only caption/control pairs; with 2 columns, cell 3 goes to row 1, caption in
        // grid column 2 and control in grid column 3.
        const int row = cell / columns;
        const int col = (cell % columns) * 2;
        layout->addWidget(label, row, col);
        layout->addWidget(widget, row, col + 1);
        ++cell;
    }
    flags->addStretch(1);
    // The flag row sits below the last row in use and spans every column: 5 pairs in 2 columns
    // fill rows 0 to 2, so the flags go to row (5 + 1) / 2 = 3.
    layout->addLayout(flags, (cell + columns - 1) / columns, 0, 1, columns * 2);
    // Only the control columns (odd indices) stretch; the caption columns keep their natural
    // width.
    for (int c = 0; c < columns; ++c)
        layout->setColumnStretch(c * 2 + 1, 1);
    // An empty row after the last one takes the spare height, so the controls stay at the top.
    layout->setRowStretch(layout->rowCount(), 1);
    return grid;
}

QLabel* frmCatalog::positionLabel()
{
    // Created on the first call and returned every time after; each form places it once, whether
    // at the top right of a single page or beside the card window's page buttons.
    if (!m_lblPos) {
        m_lblPos = new QLabel;
        m_lblPos->setObjectName(u"lblPos"_s);
        m_lblPos->setToolTip(u"レコード位置"_s);
        m_lblPos->setFrameShape(QFrame::StyledPanel);
        m_lblPos->setAlignment(Qt::AlignCenter);
        m_lblPos->setMinimumWidth(90);
    }
    return m_lblPos;
}

void frmCatalog::setRightAligned(const QList<int>& fields)
{
    for (const int field : fields) {
        // Only line edits are aligned; combo and check box fields in the list are skipped.
        if (auto* edit = qobject_cast<QLineEdit*>(editor(field)))
            edit->setAlignment(Qt::AlignRight);
    }
}

void frmCatalog::setToolTipOf(const QList<int>& fields, const QString& tip)
{
    for (const int field : fields)
        editor(field)->setToolTip(tip);
}

QAction* frmCatalog::action(const QString& name, const QString& text, void (frmCatalog::*slot)())
{
    auto* act = new QAction(text, this);
    act->setObjectName(name);
    // Connected with this window as receiver, so the connection ends when the window goes.
    connect(act, &QAction::triggered, this, slot);
    return act;
}

void frmCatalog::createMenus()
{
    QMenu* file = menuBar()->addMenu(u"ファイル(&F)"_s);
    file->addAction(action(u"mnuCsv"_s, u"CSV作成(&C)"_s, &frmCatalog::S_MakeCsv));
    file->addAction(action(u"mnuPrint"_s, u"印刷(&P)"_s, &frmCatalog::S_Print));
    file->addSeparator();
    // Exit closes the window directly instead of going through a catalog slot.
    QAction* exit = file->addAction(u"終了(&X)"_s, this, &QWidget::close);
    exit->setObjectName(u"mnuExit"_s);

    QMenu* edit = menuBar()->addMenu(u"編集(&E)"_s);
    const QList<std::pair<QString, QString>> edits{{u"mnuUndo"_s, u"元に戻す(&U)"_s},
                                                   {u"mnuCut"_s, u"切り取り(&T)"_s},
                                                   {u"mnuCopy"_s, u"コピー(&C)"_s},
                                                   {u"mnuPaste"_s, u"貼り付け(&V)"_s},
                                                   {u"mnuDel"_s, u"削除(&D)"_s}};
    // keys runs in step with edits, and each item passes its index to editCommand: 0 undo, 1 cut,
    // 2 copy, 3 paste, 4 delete, the same numbers the toolbar's clipboard buttons use.
    const QList<QKeySequence> keys{QKeySequence(u"Ctrl+Z"_s), QKeySequence(u"Ctrl+X"_s),
                                   QKeySequence(u"Ctrl+C"_s), QKeySequence(u"Ctrl+V"_s), QKeySequence(Qt::Key_Delete)};
    for (int i = 0; i < edits.size(); ++i) {
        QAction* act = edit->addAction(edits.at(i).second);
        act->setObjectName(edits.at(i).first);
        act->setShortcut(keys.at(i));
        connect(act, &QAction::triggered, this, [this, i] { editCommand(i); });
        // The only separator inside the loop comes after Undo.
        if (i == 0)
            edit->addSeparator();
    }
    edit->addSeparator();
    edit->addAction(action(u"mnuFind"_s, u"検索(&F)"_s, &frmCatalog::S_Search));
    edit->addSeparator();
    // One item per sort key of the layout, each passing its index k to S_Sort.
    for (int k = 0; k < m_layout.sortKeys.size(); ++k) {
        QAction* act = edit->addAction(m_layout.sortKeys.at(k).menuText);
        act->setObjectName(u"mnuSort(%1)"_s.arg(k));
        connect(act, &QAction::triggered, this, [this, k] { S_Sort(k); });
    }

    QMenu* record = menuBar()->addMenu(u"レコード操作(&R)"_s);
    record->addAction(action(u"mnuFirst"_s, u"最初のデータへ(&F)"_s, &frmCatalog::S_First));
    record->addAction(action(u"mnuPrev"_s, u"前のデータへ(&B)"_s, &frmCatalog::S_Previous));
    record->addAction(action(u"mnuNext"_s, u"次のデータへ(&N)"_s, &frmCatalog::S_Next));
    record->addAction(action(u"mnuLast"_s, u"最後のデータへ(&L)"_s, &frmCatalog::S_Last));
    record->addSeparator();
    record->addAction(action(u"mnuUpdate"_s, u"修正実行(書きこみ)(&U)"_s, &frmCatalog::S_WriteRecord));
    record->addAction(action(u"mnuAdd"_s, u"新規追加(&A)"_s, &frmCatalog::S_NewRecord));
    record->addAction(action(u"mnuDelete"_s, u"現在のレコードを削除(&D)"_s, &frmCatalog::S_DeleteRecord));

    QAction* help = menuBar()->addAction(u"ヘルプ(&H)"_s);
    help->setObjectName(u"mnuHelp"_s);
    connect(help, &QAction::triggered, this, [this] { m_services.main.S_OpenHelp(u"[E]"_s, this); });
}

void frmCatalog::createToolBar()
{
    // The card window uses longer tool tips for the delete and search buttons.
    const bool card = m_layout.kind == CatalogKind::Card;
    struct Tool {
        QStyle::StandardPixmap icon;
        QString themeIcon;
        QString tip;
        QString hint;   // empty: the tool tip
        std::function<void()> run;
    };
    const QList<Tool> tools{
        {QStyle::SP_DialogSaveButton, u"document-save"_s, u"現在の内容を書き込みます"_s, u"修正データを書き込みます"_s, [this] { S_WriteRecord(); }},
        {QStyle::SP_FileIcon, u"document-new"_s, u"新規作成"_s, u"新規データを追加します"_s, [this] { S_NewRecord(); }},
        {QStyle::SP_TrashIcon, u"edit-delete"_s, card ? u"現在のレコードを削除します"_s : u"現在のレコードを削除"_s,
         u"現在表示されているデータを削除します"_s, [this] { S_DeleteRecord(); }},
        {QStyle::SP_FileDialogContentsView, u"edit-find"_s, card ? u"検索します"_s : u"検索"_s, u"データを検索します"_s,
         [this] { S_Search(); }},
        {QStyle::SP_MediaSkipBackward, u"go-first"_s, u"最初のデータを表示します"_s, {}, [this] { S_First(); }},
        {QStyle::SP_MediaSeekBackward, u"go-previous"_s, u"前のデータを表示します"_s, {}, [this] { S_Previous(); }},
        {QStyle::SP_MediaSeekForward, u"go-next"_s, u"次のデータを表示します"_s, {}, [this] { S_Next(); }},
        {QStyle::SP_MediaSkipForward, u"go-last"_s, u"最後のデータを表示します"_s, {}, [this] { S_Last(); }},
        {QStyle::SP_DialogDiscardButton, u"edit-cut"_s, u"切り取り(Ctrl+X)"_s, {}, [this] { editCommand(1); }},
        {QStyle::SP_FileDialogDetailedView, u"edit-copy"_s, u"コピー(Ctrl+C)"_s, {}, [this] { editCommand(2); }},
        {QStyle::SP_DialogApplyButton, u"edit-paste"_s, u"貼り付け(Ctrl+V)"_s, {}, [this] { editCommand(3); }},
        {QStyle::SP_DialogCancelButton, u"edit-clear"_s, u"削除(Delete)"_s, {}, [this] { editCommand(4); }},
    };
    QToolBar* bar = addToolBar(u"ツールバー"_s);
    bar->setObjectName(u"tlbMain"_s);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int i = 0; i < tools.size(); ++i) {
        const Tool& tool = tools.at(i);
        QAction* act = bar->addAction(QIcon::fromTheme(tool.themeIcon, style()->standardIcon(tool.icon)), tool.tip);
        act->setObjectName(u"cmdTool(%1)"_s.arg(i));
        act->setToolTip(tool.tip);
        // A tool with no hint of its own shows its tool tip in the hint line.
        const QString hint = tool.hint.isEmpty() ? tool.tip : tool.hint;
        // m_lblHint is read when the action is hovered, so the handler relies on createBottom
        // having run, which load does before the window is shown.
        connect(act, &QAction::hovered, this, [this, hint] { m_lblHint->setText(hint); });
        connect(act, &QAction::triggered, this, tool.run);
        m_toolActions.append(act);
        // A button reached with the keyboard explains itself as it does under the mouse.
        if (QWidget* button = bar->widgetForAction(act)) {
            m_toolHints.insert(button, hint);
            button->installEventFilter(this);
        }
        // Separators after the search button (3) and the last-record button (7) split the bar into
        // edit, move and clipboard groups.
        if (i == 3 || i == 7)
            bar->addSeparator();
    }
}

QWidget* frmCatalog::createBottom()
{
    auto* bottom = new QWidget;
    auto* column = new QVBoxLayout(bottom);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(u"検索キー"_s);
    m_txtKey = new QLineEdit;
    m_txtKey->setObjectName(u"txtKey"_s);
    m_txtKey->setToolTip(u"検索キーを入力します"_s);
    label->setBuddy(m_txtKey);
    watchFocus(m_txtKey);
    row->addWidget(label);
    row->addWidget(m_txtKey, 1);
    column->addLayout(row);
    m_lblHint = new QLabel;
    m_lblHint->setObjectName(u"lblHint"_s);
    m_lblHint->setToolTip(u"ヘルプ"_s);
    m_lblHint->setFrameShape(QFrame::StyledPanel);
    m_lblHint->setMinimumHeight(m_lblHint->fontMetrics().height() + 6);
    column->addWidget(m_lblHint);
    return bottom;
}

bool frmCatalog::eventFilter(QObject* watched, QEvent* event)
{
    // Only widgets are handled; any other watched object goes straight to the base class.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return QMainWindow::eventFilter(watched, event);
    // Tested first because toolbar buttons are widgets too: they only update the hint line on
    // focus and never take the focus colours or the Enter handling.
    if (m_toolHints.contains(widget)) {
        if (event->type() == QEvent::FocusIn)
            m_lblHint->setText(m_toolHints.value(widget));
        return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::FocusIn: {
        QPalette palette = widget->palette();
        // A check box paints through the Window role (its background auto-fill is switched on in
        // createEditor), while line edits and combos paint through Base.
        palette.setColor(qobject_cast<QCheckBox*>(widget) ? QPalette::Window : QPalette::Base, kFocusColor);
        widget->setPalette(palette);
        // Remembers the last line edit that took the focus, the search box included, and keeps it
        // after the focus leaves; the QPointer turns null if that edit is deleted.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            m_current = edit;
        break;
    }
    case QEvent::FocusOut: {
        // Back to white for boxes, to the window's own colour for check boxes.
        QPalette palette = widget->palette();
        if (qobject_cast<QCheckBox*>(widget))
            palette.setColor(QPalette::Window, this->palette().color(QPalette::Window));
        else
            palette.setColor(QPalette::Base, Qt::white);
        widget->setPalette(palette);
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A plain Enter moves the focus on like Tab and is consumed, so the line edit never sees
        // it; Enter with any modifier is passed on.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Focus events are passed on after the colour change, so the widget still handles them as
    // usual.
    return QMainWindow::eventFilter(watched, event);
}
