/*
 * Builds the editor window: a file pane on top, a row of marks and status, and a stack of two
 * plain text areas of which only one shows at a time. Every text change in either area goes to the
 * TextDocument, and the document's stateChanged signal drives showState, which sets the title, the
 * marks, both areas' read-only state and the encoding label. Switching wrap copies the text and
 * caret into the other area, then points TextEditActions and the find dialog at it. Closing asks
 * the document's save question first and can be refused. Key and drag events of both areas pass
 * through eventFilter to areaKeyEvent and areaDragEvent.
 */
#include "tools/text/frmText.h"

#include "common/FilePane.h"
#include "common/clsTextBoxEX.h"
#include "common/SharedServices.h"
#include "common/modMain.h"
#include "tools/text/FontSizeList.h"
#include "tools/text/TextAreaEdit.h"
#include "tools/text/TextEditActions.h"
#include "tools/text/frmTextRep.h"
#include "tools/text/TextStatus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The window's starting size, which is also the smallest it may be made: the file pane, the
// marks and a useful text area all fit.
constexpr QSize kStartSize(600, 533);

// The pane's filter while "全ファイル表示" is off: semicolon-separated wildcards, set at construction and
// again by S_SetAllFiles(false).
const QString kPattern = u"*.txt;*.lst;*.ini;*.java;*.c;*.sql"_s;

// If the named family is not installed, the TypeWriter hint and fixed pitch steer Qt's
// substitution toward a monospaced font, so columns still line up.
QFont areaFont(int pointSize)
{
    QFont font(u"ＭＳ ゴシック"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    return font;
}

// Marks start hidden, and retainSizeWhenHidden keeps their space in the row, so showing or hiding
// one never shifts its neighbours.
QLabel* markLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(red);
    QSizePolicy keepPlace = label->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    label->setSizePolicy(keepPlace);
    label->hide();
    return label;
}


}  // namespace

// Order matters here: buildCentre creates m_pane, m_areas and m_txtText, which activeEditor,
// buildEditMenu (m_areas->addAction) and the pane connections need, and m_editActions must exist
// before buildMenus fills the convert and insert sub-menus from it. The last two calls fill the
// labels before any document signal arrives.
frmText::frmText(SharedServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_prompt(*services.platform.prompt),
      m_doc(*services.platform.prompt, services.file, services.text),
      m_textBoxEx(std::make_unique<clsTextBoxEX>(services.platform.prompt))
{
    setObjectName(u"frmText"_s);
    // The window deletes itself once a close is accepted; closeEvent can still refuse it.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(buildCentre());
    m_editActions = new TextEditActions(m_prompt, services.platform.clockRef(), services.main, this);
    m_editActions->setTextArea(activeEditor());
    // TextEditActions calls back here before a command that may lengthen the text, reaching the
    // document's size question.
    m_editActions->setSizeCheck([this](const QString& openingWords) { return CheckSizeLimit(openingWords); });
    buildMenus();
    buildToolBar();
    connect(&m_doc, &TextDocument::stateChanged, this, &frmText::showState);
    // After a save the pane is pointed at the saved file's folder, as LoadFile does after a load.
    connect(&m_doc, &TextDocument::saved, m_pane, &FilePane::S_ShowFileFolder);
    m_pane->S_SetPattern(kPattern);
    setMinimumSize(kStartSize);
    resize(kStartSize);
    showState();
    updateStatus();
}

frmText::~frmText() = default;

// Column: pane, marks row, then the area stack, which alone gets stretch 1 and so takes all extra
// height.
QWidget* frmText::buildCentre()
{
    auto* centre = new QWidget(this);
    m_pane = new FilePane(m_prompt, m_services.fileExe, m_services.folder, centre);
    m_pane->setMinimumHeight(150);
    connect(m_pane, &FilePane::fileClicked, this, &frmText::onPaneFileClicked);

    m_areas = new QStackedWidget(centre);
    m_areas->setObjectName(u"stkText"_s);
    // Index 0 is the non-wrapping area and 1 the wrapping one; m_intTextIdx and S_SetWrap depend
    // on this order.
    for (int i = 0; i < 2; ++i)
        m_areas->addWidget(buildArea(i));
    m_areas->setCurrentIndex(0);

    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addWidget(m_pane);
    column->addWidget(buildMarks());
    column->addWidget(m_areas, 1);
    return centre;
}

// Change and read-only marks sit at the left, the mixed-ends mark, encoding and status panel at
// the right after a stretch; all are bottom-aligned so they line up with the sunken status panel.
QWidget* frmText::buildMarks()
{
    auto* row = new QWidget(this);
    m_lblChange = markLabel(u"変更あり"_s, u"lblChange"_s, row);
    m_lblReadOnly = markLabel(u"読取専用"_s, u"lblReadOnly"_s, row);
    m_lblMixedEnds = markLabel(u"改行混在"_s, u"lblMixedEnds"_s, row);
    m_lblMixedEnds->setToolTip(u"このファイルは行によって改行コードが違います"_s);
    m_lblEncoding = new QLabel(row);
    m_lblEncoding->setObjectName(u"lblEncoding"_s);
    m_lblEncoding->setToolTip(u"保存するときの文字コードと改行"_s);
    auto* caption = new QLabel(u"現在行 / 全行数、文字数"_s, row);
    caption->setObjectName(u"lblStatusCaption"_s);
    m_lblStatus = new QLabel(row);
    m_lblStatus->setObjectName(u"lblStatus"_s);
    m_lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblStatus->setMinimumWidth(180);

    auto* status = new QVBoxLayout;
    status->setSpacing(1);
    status->addWidget(caption);
    status->addWidget(m_lblStatus);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lblChange, 0, Qt::AlignBottom);
    layout->addSpacing(8);
    layout->addWidget(m_lblReadOnly, 0, Qt::AlignBottom);
    layout->addStretch(1);
    layout->addWidget(m_lblMixedEnds, 0, Qt::AlignBottom);
    layout->addSpacing(4);
    layout->addWidget(m_lblEncoding, 0, Qt::AlignBottom);
    layout->addSpacing(8);
    layout->addLayout(status);
    return row;
}

QPlainTextEdit* frmText::buildArea(int index)
{
    auto* area = new QPlainTextEdit(m_areas);
    area->setObjectName(u"txtText(%1)"_s.arg(index));
    area->setFont(areaFont(FontSizeList::kDefaultSize));
    // Area 0 keeps long lines whole and scrolls sideways; area 1 wraps at its width, so its
    // horizontal bar is turned off.
    area->setLineWrapMode(index == 0 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // Lets area 1 still break a long run without spaces, which would otherwise overflow the width.
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    area->setHorizontalScrollBarPolicy(index == 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One level of undo, the document's own: the area keeps no history that could disagree.
    area->setUndoRedoEnabled(false);
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays as visible as with the focus.
    QPalette palette = area->palette();
    // Copies the active highlight colours into the inactive group, so a selection does not fade
    // when a dialog takes the focus.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    area->setPalette(palette);
    // Keys are watched on the area and drags on its viewport; eventFilter tells them apart by the
    // watched object.
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    // A change in the hidden area, such as S_SetWrap filling it, is still recorded with the
    // document, but only the visible area updates the count and status.
    connect(area, &QPlainTextEdit::textChanged, this, [this, index] { onAreaTextChanged(index); });
    connect(area, &QPlainTextEdit::cursorPositionChanged, this, [this, index] {
        // Caret moves in the hidden area are ignored so the status always describes the visible
        // one.
        if (index == m_intTextIdx)
            updateStatus();
    });
    // The area takes the focus first so the edit commands act on it; the position arrives in
    // viewport coordinates and is mapped to global for the popup.
    connect(area, &QWidget::customContextMenuRequested, this, [this, area](const QPoint& pos) {
        area->setFocus();
        m_mnuEdit->popup(area->viewport()->mapToGlobal(pos));
    });
    // at() throws for an index other than 0 or 1.
    m_txtText.at(index) = area;
    return area;
}

// Reads the whole text through TextAreaEdit and records it; the character count is only recomputed
// for the visible area and then cached for updateStatus.
void frmText::onAreaTextChanged(int index)
{
    const QPlainTextEdit* area = m_txtText.at(index);
    const QString text = TextAreaEdit::text(area);
    m_doc.S_RecordChange(text);
    if (index == m_intTextIdx) {
        m_charCount = TextStatus::F_CharCount(text);
        updateStatus();
    }
}

// Read-only is set only when it differs, so both areas follow the document without repeated calls;
// the encoding label reads "encoding ・ line end".
void frmText::showState()
{
    setWindowTitle(m_doc.name());
    m_lblChange->setVisible(m_doc.changed());
    m_lblReadOnly->setVisible(m_doc.readOnly());
    for (QPlainTextEdit* area : m_txtText)
        if (area->isReadOnly() != m_doc.readOnly())
            area->setReadOnly(m_doc.readOnly());
    m_lblMixedEnds->setVisible(m_doc.mixedLineEnds());
    m_lblEncoding->setText(TextCodec::name(m_doc.encoding()) + u" ・ "_s + LineEnds::F_Name(m_doc.lineEnd()));
}

// The false call is taken as a line number counting from 0 (one is added), the true call as the
// line count, since F_StatusText wants both from 1; the character count is the cached one, not
// recounted on caret moves.
void frmText::updateStatus()
{
    const QPlainTextEdit* area = activeEditor();
    const int current = m_textBoxEx->F_TB_GetLineNo(area, false) + 1;
    const int lines = m_textBoxEx->F_TB_GetLineNo(area, true);
    m_lblStatus->setText(TextStatus::F_StatusText(current, lines, m_charCount));
}

QString frmText::statusText() const
{
    return m_lblStatus->text();
}

// Replaces the visible area's text and keeps the caret offset, clamped to the end: characterCount
// includes a final block separator, so the last valid position is characterCount - 1. Caret at
// 120, new text of 50 characters: characterCount 51, caret goes to 50. setPlainText fires
// textChanged, so the replacement is recorded like typing.
void frmText::setAreaText(const QString& text)
{
    QPlainTextEdit* area = activeEditor();
    const int position = area->textCursor().position();
    area->setPlainText(text);
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(qMin(position, area->document()->characterCount() - 1));
    area->setTextCursor(cursor);
}

void frmText::focusArea()
{
    activeEditor()->setFocus();
}

// The pane's folder is where open and save dialogs start.
QString frmText::dialogFolder() const
{
    return m_pane->folder();
}

bool frmText::CheckSizeLimit(const QString& openingWords)
{
    return m_doc.F_CheckSizeLimit(this, openingWords);
}

// The action's check mark is set even when nothing switches, so the menu matches the state. The
// text and caret are copied before m_intTextIdx changes, so the copy's textChanged counts as a
// hidden-area change; the text is identical, so the cached character count stays right.
void frmText::S_SetWrap(bool wrap)
{
    const int target = wrap ? 1 : 0;
    m_actWrap->setChecked(wrap);
    if (target == m_intTextIdx)
        return;
    QPlainTextEdit* from = activeEditor();
    QPlainTextEdit* to = m_txtText.at(target);
    const int position = from->textCursor().position();
    to->setPlainText(TextAreaEdit::text(from));
    QTextCursor cursor = to->textCursor();
    cursor.setPosition(qMin(position, to->document()->characterCount() - 1));
    to->setTextCursor(cursor);
    m_intTextIdx = target;
    m_areas->setCurrentIndex(target);
    m_editActions->setTextArea(to);
    if (m_findDialog)
        m_findDialog->S_SetTextArea(to);
    to->setFocus();
    updateStatus();
}

// A non-positive size means the entry text did not parse as a size and is ignored; both areas get
// the font so a wrap switch keeps it.
void frmText::S_SetFontSize(int entryIndex)
{
    const int size = FontSizeList::F_SizeOf(m_cboFontSize->itemText(entryIndex));
    if (size <= 0)
        return;
    for (QPlainTextEdit* area : m_txtText)
        area->setFont(areaFont(size));
}

// All files shows hidden files too and widens the pattern to "*.*"; off returns to kPattern.
void frmText::S_SetAllFiles(bool all)
{
    m_actAllFiles->setChecked(all);
    m_pane->S_SetShowHidden(all);
    m_pane->S_SetPattern(all ? u"*.*"_s : kPattern);
}

void frmText::S_Help()
{
    m_services.main.S_OpenHelp(u"[M]"_s, this);
}

void frmText::closeEvent(QCloseEvent* event)
{
    // A refused save question ignores the event and the window stays open.
    if (!m_doc.F_AskSave(this, dialogFolder())) {
        event->ignore();
        return;
    }
    // The dialog hands its strings back as it closes, which it must do before the window goes.
    if (m_findDialog)
        m_findDialog->close();
    event->accept();
}

// Entries of m_txtText stay null until buildArea stores them, and the filter is installed before
// that store, hence the skip. Returning true consumes the event.
bool frmText::eventFilter(QObject* watched, QEvent* event)
{
    for (const QPlainTextEdit* area : m_txtText) {
        if (!area)
            continue;
        if (watched == area && areaKeyEvent(event))
            return true;
        if (watched == area->viewport() && areaDragEvent(event))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
