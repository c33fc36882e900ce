#include "platform/screenstyle.h"

#include "platform/boldcaptions.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace piyomoji {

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

// Room on the left of a chosen option button for its mark: a square of about half the
// button's height, with a margin on either side.
int markSpace(const QRect &button) { return button.height() / 2 + button.height() / 4; }

// The tick of a chosen option button, in the square's left part of the button.
void drawMark(QPainter *painter, const QRect &button, const QColor &color)
{
    const qreal side = button.height() / 2.0;
    const QRectF box(button.left() + button.height() / 8.0, button.center().y() - side / 2 + 0.5,
                     side, side);
    QPainterPath tick;
    tick.moveTo(box.left() + 0.12 * side, box.top() + 0.55 * side);
    tick.lineTo(box.left() + 0.40 * side, box.top() + 0.82 * side);
    tick.lineTo(box.left() + 0.90 * side, box.top() + 0.18 * side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(
        QPen(color, std::max(1.5, side / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(tick);
    painter->restore();
}

// Qt marks the focus as shown once the window's focus has moved by the keyboard; a click
// alone leaves it unmarked.
bool showsKeyboardFocus(QStyle::State state)
{
    return (state & QStyle::State_HasFocus) && (state & QStyle::State_KeyboardFocusChange);
}

// The focus ring: a dark blue line inside the button's edge, thicker on larger buttons, which
// stands out on every face colour the screens use.
void drawFocusRing(QPainter *painter, const QRect &button)
{
    const qreal width = std::max(2.0, button.height() / 16.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(focusRingColor(), width));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = width / 2 + 1;
    painter->drawRoundedRect(QRectF(button).adjusted(inset, inset, -inset, -inset), width, width);
    painter->restore();
}

class ScreenStyle : public QProxyStyle {
public:
    ScreenStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // A chosen option button (a checkable push button that is down) stands out from the others:
    // its face in a deep shade of its colour, its caption white, and a white tick before it.
    // A button that Tab has given the focus wears a ring, so that a keyboard user sees where
    // Enter or space will go.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button || !(button->state & State_On)) {
            QProxyStyle::drawControl(element, option, painter, widget);
        } else {
            drawChosen(element, *button, painter, widget);
        }
        if (button && element == CE_PushButton && showsKeyboardFocus(button->state))
            drawFocusRing(painter, button->rect);
    }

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
        const QBrush brush =
            textRole == QPalette::NoRole ? painter->pen().brush() : palette.brush(textRole);
        const bool etched = !enabled && proxy()->styleHint(SH_EtchDisabledText);
        captions.draw(painter, rect, flags, text, brush, etched ? palette.light() : QBrush());
    }

private:
    void drawChosen(ControlElement element, const QStyleOptionButton &button, QPainter *painter,
                    const QWidget *widget) const
    {
        QStyleOptionButton chosen(button);
        if (element == CE_PushButton) {
            const QColor face = button.palette.color(QPalette::Button);
            chosen.palette.setColor(QPalette::Button, face.darker(200));
            chosen.palette.setColor(QPalette::ButtonText, Qt::white);
        } else if (element == CE_PushButtonLabel) {
            drawMark(painter, button.rect, button.palette.color(QPalette::ButtonText));
            chosen.rect.setLeft(button.rect.left() + markSpace(button.rect));
        }
        QProxyStyle::drawControl(element, &chosen, painter, widget);
    }

    BoldCaptions captions;
};

} // namespace

QStyle *makeScreenStyle() { return new ScreenStyle; }

QColor focusRingColor() { return QColor(0x00, 0x20, 0xa0); }

} // namespace piyomoji
