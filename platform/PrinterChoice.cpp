#include "platform/PrinterChoice.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

std::unique_ptr<QPrinter> PrinterChoice::F_Printer(QString* error)
{
    const QString pdf = qEnvironmentVariable("HAKONIWA_PRINT_TO");
    if (!pdf.isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    }
    // Without a printer Qt would quietly fall back to a PDF with no file name, which prints
    // nothing and reports nothing.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = u"プリンタが見つかりません。\r\nプリンタを設定してから印刷してください。"_s;
        return nullptr;
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}
