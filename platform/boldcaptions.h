#pragma once

#include <QBrush>
#include <QCache>
#include <QPainterPath>
#include <QString>

class QFont;
class QPainter;
class QRect;

namespace piyomoji {

// Captions in a bold that the font has no face for and Qt draws none of, as the screen style
// draws them (screenstyle.h): one line of text, placed in its rectangle as QPainter::drawText
// places it, as its glyphs' outline made a forty-eighth of the font's size bolder on every
// side (boldOutline), as Qt widens smaller glyphs. The outline of each caption is made once
// for each text and font and kept: captions seldom change, and a screen paints them again as
// the pointer passes over a button or a dialog over it goes.
class BoldCaptions {
public:
    // The caption in the brush, cut off at the rectangle unless the flags say otherwise;
    // etched as a disabled caption where `etching` has a style: over a copy in that brush
    // one pixel down and right.
    void draw(QPainter *painter, const QRect &rect, int flags, const QString &text,
              const QBrush &brush, const QBrush &etching) const;

private:
    QPainterPath outlineOf(const QFont &font, const QString &text) const;

    // Path elements of the outlines kept (each 24 bytes): those of a hundred long captions.
    static constexpr int keptElements = 100000;
    mutable QCache<QString, QPainterPath> outlines{keptElements};
};

} // namespace piyomoji
