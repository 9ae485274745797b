/*
 * Builds a modal dialog that shows the catalog kind's print description, a column of option check
 * boxes and a sample of the printed text, then prints every record of the store. All captions and
 * texts come from CatalogPrintLayout, keyed by the kind of the store's layout. Start asks for a
 * yes/no confirmation, reads all records, gets a printer from PrinterChoice, and hands
 * CatalogPrintJob the pages that CatalogPrintLayout builds from the records and options(). Any
 * error is shown and the dialog stays open; only a run without error accepts it.
 */
#include "catalogs/frmCatalogPrint.h"

#include "catalogs/CatalogPrintJob.h"
#include "catalogs/CatalogPrintLayout.h"
#include "catalogs/CatalogStore.h"
#include "platform/IPrompt.h"
#include "platform/PrinterChoice.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The kind is read once here. Every text, the option captions and the sample are chosen by it, so
// the dialog never changes layout after construction.
frmCatalogPrint::frmCatalogPrint(IPrompt& prompt, const CatalogStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prompt(prompt),
      m_store(store)
{
    const CatalogKind kind = store.layout().kind;
    setObjectName(u"frmCatalogPrint"_s);
    setWindowTitle(CatalogPrintLayout::F_Caption(kind));
    setModal(true);

    auto* column = new QVBoxLayout(this);
    auto* info = new QLabel(CatalogPrintLayout::F_Information(kind));
    info->setObjectName(u"lblInfo"_s);
    info->setFrameShape(QFrame::StyledPanel);
    column->addWidget(info);

    auto* middle = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    const QStringList captions = CatalogPrintLayout::F_OptionCaptions(kind);
    // Exactly kOptionCount boxes are always made, and captions must hold at least that many
    // entries. A box with an empty caption is hidden but still kept in m_chkPrint, so each option
    // keeps its index in options().
    for (int i = 0; i < CatalogPrintLayout::kOptionCount; ++i) {
        auto* box = new QCheckBox(captions.at(i));
        box->setObjectName(u"chkPrint(%1)"_s.arg(i));
        box->setToolTip(u"印刷用フラグ"_s);
        box->setVisible(!captions.at(i).isEmpty());
        boxes->addWidget(box);
        m_chkPrint.append(box);
    }
    boxes->addStretch(1);
    middle->addLayout(boxes);
    auto* sample = new QLabel(CatalogPrintLayout::F_Sample(kind));
    sample->setObjectName(u"lblSample"_s);
    sample->setToolTip(u"印刷内容"_s);
    // The font is asked for by family name, and the serif style hint gives a fallback face where
    // that family is not installed.
    QFont font(u"ＭＳ 明朝"_s);
    font.setStyleHint(QFont::Serif);
    font.setPointSize(9);
    sample->setFont(font);
    sample->setFrameShape(QFrame::StyledPanel);
    sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    middle->addWidget(sample, 1);
    column->addLayout(middle);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* start = new QPushButton(u"印刷開始"_s);
    start->setObjectName(u"cmdStart"_s);
    start->setToolTip(start->text());
    auto* cancel = new QPushButton(u"キャンセル"_s);
    cancel->setObjectName(u"cmdCancel"_s);
    cancel->setToolTip(cancel->text());
    buttons->addWidget(start);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(start, &QPushButton::clicked, this, &frmCatalogPrint::S_Start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized, matching
    // the fixed-size window hint passed to QDialog.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// One entry per box, in creation order, hidden boxes included, so index i always means option i
// whatever the caption list hides.
QList<bool> frmCatalogPrint::options() const
{
    QList<bool> on;
    for (const QCheckBox* box : m_chkPrint)
        on.append(box->isChecked());
    return on;
}

void frmCatalogPrint::S_Start()
{
    if (m_prompt.message(this, u"印刷してもよろしいですか？"_s, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // The cursor is set by hand, so nothing between here and the restore below may return early,
    // or the wait cursor would stay.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QList<CatalogRecord> records;
    QString error = m_store.F_ReadAll(records);
    // An empty store skips the printer entirely: error stays empty and the dialog accepts without
    // printing anything.
    if (error.isEmpty() && !records.isEmpty()) {
        // A null printer skips printing, and the result then rests on whatever F_Printer put into
        // error: empty text still accepts the dialog.
        const std::unique_ptr<QPrinter> printer = PrinterChoice::F_Printer(&error);
        if (printer) {
            printer->setDocName(m_store.layout().title);
            error = CatalogPrintJob::F_Print(*printer, CatalogPrintLayout::F_Pages(m_store.layout().kind, records, options()));
        }
    }
    QGuiApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        m_prompt.message(this, error, MsgIcon::Exclamation);
        return;
    }
    accept();
}
