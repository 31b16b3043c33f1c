/*
 * Answers whether a printer exists and prints a document, at once or after the print dialog.
 */
#include "notebook/windows/systemprinters.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

namespace lumora::notebook {

bool SystemPrinters::hasPrinter() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void SystemPrinters::printQuick(QTextDocument& doc) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer the first one listed is used; with none at all nothing is printed
    // and the caller is not told.
    if (info.isNull()) {
        const auto all = QPrinterInfo::availablePrinters();
        if (all.isEmpty()) return;
        info = all.first();
    }
    QPrinter printer(info);
    doc.print(&printer);
}

bool SystemPrinters::printWithDialog(QTextDocument& doc, bool selection, QWidget* parent) {
    QPrinter printer;
    // Dialog and print share this printer object, which carries the reader's choices over.
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    if (selection) printer.setPrintRange(QPrinter::Selection);
    if (dialog.exec() != QDialog::Accepted) return false;
    doc.print(&printer);
    return true;
}

}  // namespace lumora::notebook
