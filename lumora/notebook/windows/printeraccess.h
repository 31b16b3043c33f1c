#pragma once

class QTextDocument;
class QWidget;

namespace lumora::notebook {

// The printers the notebook prints on; tests put a stand-in here.
class PrinterAccess {
  public:
    virtual ~PrinterAccess() = default;
    // Is there any printer at all?
    virtual bool hasPrinter() = 0;
    // Prints on the default printer.
    virtual void printQuick(QTextDocument& doc) = 0;
    // Shows the printer dialog (no page range; "selection" chosen when
    // `selection` is set) and prints; false when the reader cancels.
    virtual bool printWithDialog(QTextDocument& doc, bool selection, QWidget* parent) = 0;
};

}  // namespace lumora::notebook
