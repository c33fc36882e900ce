/*
 * Renders pages to a paged device, and builds PDFs on that. writePdfFile takes the finished
 * document from pdfBytes, which has renderPages paint into a buffer in memory, so saving starts
 * only once every page has been painted.
 */
#include "worksheet/sheetpages.h"

#include "core/datafile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace piyomoji {

bool SheetPages::renderPages(QPagedPaintDevice &device, int first, int last) const
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The A4 page as large as the printable area takes it, in the middle of it.
    const QRectF area = painter.viewport();
    const double scale = std::min(area.width() / pageWidth, area.height() / pageHeight);
    for (int page = first; page <= last; ++page) {
        // The device starts out on a page, so a new one is asked for only between pages.
        if (page > first && !device.newPage()) return false;
        painter.resetTransform();
        // Qt applies the last call to a point first: the page's middle (1050, 1485) goes to the
        // origin, is scaled, then lands on the area's centre.
        painter.translate(area.center());
        painter.scale(scale, scale);
        painter.translate(-pageWidth / 2, -pageHeight / 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintSheetPage(painter, page);
    }
    return painter.end();
}

std::optional<QByteArray> SheetPages::pdfBytes(const QString &title) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("ぴよもじ"));
    pdf.setResolution(1200);
    // No margins here, so the page's units span the whole sheet of paper.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    if (!renderPages(pdf, 1, pages())) return std::nullopt;
    return buffer.data();
}

bool SheetPages::writePdfFile(const QString &fileName, const QString &title) const
{
    const std::optional<QByteArray> bytes = pdfBytes(title);
    return bytes && saveDataFile(fileName, *bytes);
}

} // namespace piyomoji
