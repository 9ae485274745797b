/*
 * Builds a separate top-level window with two checkable buttons that pick between two pages of a
 * stacked widget: an error-log list with a clear button, and a read-only dump box under a header
 * label. A click in the button group reaches S_ShowView, which keeps the checked button and the
 * page in step. S_DispErrLog appends lines to the log and scrolls to them. S_SetDump replaces the
 * whole dump text. Closing the window hides it and keeps its contents.
 */
#include "archive/frmSub.h"

#include "archive/ArchiveText.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Called once each for the header, the text box and the width measurement, so all three get an
// identical font.
QFont dumpFont()
{
    // Address, fields and characters only line up under the header in a font whose
    // half-width letters are all one width.
    QFont font(u"ＭＳ ゴシック"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9);
    return font;
}

} // namespace

frmSub::frmSub(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(u"frmSub"_s);
    setWindowTitle(u"ファイル詳細情報"_s);

    m_views = new QButtonGroup(this);
    auto* viewRow = new QHBoxLayout;
    const QString captions[] = {u"エラーログ"_s, u"簡易ヘッダダンパー"_s};
    // Each button's id is also the index of its page, because the log page is added to m_pages
    // first; S_ShowView depends on this.
    for (int i = 0; i < 2; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(u"optView(%1)"_s.arg(i));
        button->setText(captions[i]);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_views->addButton(button, i);
        viewRow->addWidget(button);
    }
    viewRow->addStretch(1);

    auto* logPage = new QWidget(this);
    m_lstLog = new QListWidget(logPage);
    m_lstLog->setObjectName(u"lstLog"_s);
    auto* clear = new QPushButton(u"ログのクリア"_s, logPage);
    clear->setObjectName(u"cmdClear"_s);
    connect(clear, &QPushButton::clicked, m_lstLog, &QListWidget::clear);
    auto* logColumn = new QVBoxLayout(logPage);
    logColumn->setContentsMargins(0, 0, 0, 0);
    logColumn->addWidget(m_lstLog, 1);
    logColumn->addWidget(clear, 0, Qt::AlignRight);

    auto* dumpPage = new QWidget(this);
    auto* header = new QLabel(ArchiveText::F_DumpHeader(), dumpPage);
    header->setObjectName(u"lblHeader"_s);
    header->setFont(dumpFont());
    m_txtDump = new QPlainTextEdit(dumpPage);
    m_txtDump->setObjectName(u"txtDump"_s);
    m_txtDump->setReadOnly(true);
    m_txtDump->setFont(dumpFont());
    // Without wrapping, each dump row stays on one line under its header columns.
    m_txtDump->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* dumpColumn = new QVBoxLayout(dumpPage);
    dumpColumn->setContentsMargins(0, 0, 0, 0);
    dumpColumn->setSpacing(0);
    // The text box's frame and margin push its text right; the header follows it.
    const int inset = m_txtDump->frameWidth() + int(m_txtDump->document()->documentMargin());
    dumpColumn->addSpacing(2);
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(inset, 0, 0, 0);
    headerRow->addWidget(header);
    dumpColumn->addLayout(headerRow);
    dumpColumn->addWidget(m_txtDump, 1);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(logPage);
    m_pages->addWidget(dumpPage);

    auto* column = new QVBoxLayout(this);
    column->addLayout(viewRow);
    column->addWidget(m_pages, 1);

    connect(m_views, &QButtonGroup::idClicked, this, &frmSub::S_ShowView);
    // Starts on the log page. The button is checked here too, so the view set from code matches
    // the one set by a click.
    S_ShowView(0);
    // Wide enough for 79 half-width characters in the dump font, plus the header inset on both
    // sides and 40 pixels of slack.
    const int width = QFontMetrics(dumpFont()).horizontalAdvance(QString(79, u'0')) + 2 * inset + 40;
    resize(width, 230);
}

void frmSub::S_ShowView(int view)
{
    m_views->button(view)->setChecked(true);
    m_pages->setCurrentIndex(view);
}

int frmSub::currentView() const
{
    return m_pages->currentIndex();
}

void frmSub::S_DispErrLog(const QString& strErrLog)
{
    const QStringList rows = ArchiveText::F_LogRows(strErrLog);
    // Skipping the scroll when there are no rows leaves the view where the user left it.
    if (rows.isEmpty())
        return;
    m_lstLog->addItems(rows);
    m_lstLog->scrollToBottom();
}

void frmSub::S_SetDump(const QString& dump)
{
    m_txtDump->setPlainText(dump);
}

void frmSub::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window and its log alive. The signal tells a listener that the
    // user closed it.
    event->ignore();
    hide();
    Q_EMIT hiddenByUser();
}
