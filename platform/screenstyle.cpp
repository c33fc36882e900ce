#include "screenstyle.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <cmath>

namespace {

// Qt draws glyphs this many device pixels tall and taller as paths, without its synthetic
// bold; smaller ones it emboldens itself.
constexpr qreal pathGlyphSize = 64;

// Whether the painter's font is asked for in bold, the family it resolves to has no bold
// face, and its glyphs are too large for Qt's synthetic bold.
bool needsDrawnBold(const QPainter *painter)
{
    const QFont &font = painter->font();
    if (font.weight() < QFont::Bold) return false;
    const qreal scale = std::sqrt(std::abs(painter->deviceTransform().determinant()));
    if (QFontInfo(font).pixelSize() * scale < pathGlyphSize) return false;
    const QString family = QFontInfo(font).family();
    for (const QString &style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::Bold) return false;
    }
    return true;
}

// One line of text, placed in `rect` by the alignment in `flags` as QPainter::drawText places
// it, drawn as its glyphs' outline filled and stroked in the brush.
void drawBoldOutline(QPainter *painter, const QRectF &rect, int flags, const QString &text,
                     const QBrush &brush)
{
    const QFont &font = painter->font();
    const QFontMetricsF metrics(font, painter->device());
    const QRectF line = metrics.boundingRect(rect, flags, text);
    QPainterPath outline;
    outline.addText(line.left(), line.top() + metrics.ascent(), font, text);
    painter->save();
    if (!(flags & Qt::TextDontClip)) painter->setClipRect(rect, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(brush, QFontInfo(font).pixelSize() / 24.0, Qt::SolidLine, Qt::RoundCap,
                         Qt::RoundJoin));
    painter->setBrush(brush);
    painter->drawPath(outline);
    painter->restore();
}

class ScreenStyle : public QProxyStyle {
public:
    ScreenStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // As the base style draws a caption, in the pen or the palette's role, a disabled one
    // etched; a caption of more than one line or with a mnemonic is left to the base style.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole) const override
    {
        if (text.isEmpty() || text.contains(u'\n') || text.contains(u'&') ||
            !needsDrawnBold(painter)) {
            QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
            return;
        }
        if (!enabled && proxy()->styleHint(SH_EtchDisabledText))
            drawBoldOutline(painter, rect.translated(1, 1), flags, text, palette.light());
        const QBrush brush =
            textRole == QPalette::NoRole ? painter->pen().brush() : palette.brush(textRole);
        drawBoldOutline(painter, rect, flags, text, brush);
    }
};

} // namespace

QStyle *makeScreenStyle() { return new ScreenStyle; }
