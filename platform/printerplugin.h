#pragma once

#include "platform/platform.h"

#include <QtPlugin>

class QString;

namespace piyomoji {

// What the print plugin offers: the system's printers and Qt's print dialog. The plugin holds
// the program's whole use of Qt Print Support, so that it is loaded when a menu asks for a
// printer instead of before the program starts (QtPlatform).
class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;
    // Whether the system lists a printer to print on.
    virtual bool hasPrinter() const = 0;
    // As Platform::print: the print dialog for a document of A4 portrait pages, and the pages
    // chosen painted on the printer chosen.
    virtual Platform::Printing print(const QString &documentName, int pages,
                                     const Platform::PagePainter &paint) = 0;
};

#define PrinterAccess_iid "jp.piyomoji.PrinterAccess/1"

} // namespace piyomoji

Q_DECLARE_INTERFACE(piyomoji::PrinterAccess, PrinterAccess_iid)
