#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QPagedPaintDevice;
class QPainter;

namespace piyomoji {

// Printed pages, each an A4 page, portrait, painted in the page's units (tenths of a
// millimetre): written as one PDF with the fonts embedded, or onto any paged device (a
// printer).
class SheetPages {
public:
    // The page in its own units.
    static constexpr double pageWidth = 2100;
    static constexpr double pageHeight = 2970;
    static constexpr double margin = 150;

    virtual ~SheetPages() = default;
    // How many pages there are.
    virtual int pages() const = 0;
    // Paints page `page` (counted from 1) on a painter in the page's units.
    virtual void paintSheetPage(QPainter &painter, int page) const = 0;

    // Pages first to last on the device, each fitted into its printable area.
    bool renderPages(QPagedPaintDevice &device, int first, int last) const;
    // A PDF of all pages, titled so; nothing when the pages cannot be painted.
    std::optional<QByteArray> pdfBytes(const QString &title) const;
    // The PDF written to the file, which takes the place of an old one only once complete.
    bool writePdfFile(const QString &fileName, const QString &title) const;
};

} // namespace piyomoji
