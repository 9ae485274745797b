// Printing the editor's text.
#include "tools/text/frmText.h"

#include "platform/IPrompt.h"
#include "platform/PrinterChoice.h"
#include "tools/text/FontSizeList.h"
#include "tools/text/PrintLayout.h"
#include "tools/text/TextPrintJob.h"

#include <QAction>
#include <QComboBox>
#include <QPrinter>

using namespace Qt::StringLiterals;

// Prints the selection when the print-selection action is checked, otherwise the whole document;
// blank content only gets a warning.
void frmText::S_Print()
{
    const QString content = m_actPrintSelection->isChecked() ? selectedText() : m_doc.text();
    if (PrintLayout::F_IsBlank(content)) {
        m_prompt.message(this, u"印刷する内容がありません！"_s, MsgIcon::Exclamation);
        return;
    }
    // Any answer but OK ends here, before a printer is chosen.
    if (m_prompt.message(this, u"現在の内容を印刷します。"_s, MsgIcon::Question, MsgButtons::OkCancel)
        != MsgAnswer::Ok)
        return;
    // The same size sets both the line breaking and the job, so lines are broken for the size they
    // print at.
    const int fontSize = FontSizeList::F_SizeOf(m_cboFontSize->currentText());
    QString error;
    // A null printer skips printing; whatever F_Printer or F_Print leaves in error is shown once
    // below, and an empty error shows nothing.
    const std::unique_ptr<QPrinter> printer = PrinterChoice::F_Printer(&error);
    if (printer) {
        printer->setDocName(m_doc.name());
        error = TextPrintJob::F_Print(*printer, m_doc.name(), PrintLayout::F_Lines(content, fontSize), fontSize);
    }
    if (!error.isEmpty())
        m_prompt.message(this, error, MsgIcon::Exclamation);
}
