// The print plugin: PrinterAccess over Qt Print Support's printer list and print dialog.
// Built as a library of its own, installed beside the program.
#include "platform/printerplugin.h"

#include <QApplication>
#include <QObject>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace piyomoji {

class QtPrinterAccess final : public QObject, public PrinterAccess {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PrinterAccess_iid)
    Q_INTERFACES(piyomoji::PrinterAccess)
public:
    bool hasPrinter() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    Platform::Printing print(const QString &documentName, int pages,
                             const Platform::PagePainter &paint) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                          QAbstractPrintDialog::PrintShowPageSize |
                          QAbstractPrintDialog::PrintCollateCopies);
        dialog.setMinMax(1, pages);
        if (dialog.exec() != QDialog::Accepted) return Platform::Printing::Cancelled;
        // A range picks some of the pages: the sheet alone for a class, say, and its answers
        // once.
        const bool range = printer.printRange() == QPrinter::PageRange;
        const int first = range ? std::clamp(printer.fromPage(), 1, pages) : 1;
        const int last = range ? std::clamp(printer.toPage(), first, pages) : pages;
        return paint(printer, first, last) ? Platform::Printing::Printed
                                           : Platform::Printing::Failed;
    }
};

} // namespace piyomoji

#include "printerplugin.moc"
