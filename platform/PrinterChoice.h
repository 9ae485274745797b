#pragma once

#include <QString>
#include <memory>

class QPrinter;

// The printer every print of the suite goes to: the PDF file named by HAKONIWA_PRINT_TO when it
// is set (tests, machines without a printer), else the system's default printer.
class PrinterChoice {
public:
    // nullptr with a Japanese `error` when there is nothing to print on.
    static std::unique_ptr<QPrinter> F_Printer(QString* error);
};
