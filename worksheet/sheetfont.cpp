/*
 * Picks the sheets' fonts by face and pixel size, and shrinks a font by the measured width of its
 * text.
 */
#include "worksheet/sheetfont.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace piyomoji {

QFont sheetFont(SheetFace face, double pixels, bool bold)
{
    QFont font;
    switch (face) {
    case SheetFace::Mincho:
        font.setFamilies({QStringLiteral("IPAMincho"), QStringLiteral("ＭＳ 明朝")});
        break;
    case SheetFace::Gothic:
        font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("ＭＳ Ｐゴシック")});
        break;
    case SheetFace::StrokeOrder:
        font.setFamilies({QStringLiteral("KanjiStrokeOrders"), QStringLiteral("IPAMincho")});
        break;
    }
    // Qt takes whole pixel sizes above 0; rounding down keeps the text no larger than asked, 59.7
    // giving 59.
    font.setPixelSize(std::max(1, int(std::floor(pixels))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont fittedFont(QFont font, const QString &text, double room)
{
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // A title 1500 wide at size 80 gets size 64 for a room of 1200.
    if (width > room) font.setPixelSize(std::max(1, int(font.pixelSize() * room / width)));
    return font;
}

} // namespace piyomoji
