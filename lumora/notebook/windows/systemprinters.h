#pragma once

#include "notebook/windows/printeraccess.h"

namespace lumora::notebook {

// The system's printers, through Qt's print support.
class SystemPrinters : public PrinterAccess {
  public:
    bool hasPrinter() override;
    void printQuick(QTextDocument& doc) override;
    bool printWithDialog(QTextDocument& doc, bool selection, QWidget* parent) override;
};

}  // namespace lumora::notebook
