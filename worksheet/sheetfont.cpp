#include "sheetfont.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

QFont sheetFont(SheetFace face, double pixels, bool bold)
{
    QFont font;
    font.setFamilies(face == SheetFace::Mincho
                         ? QStringList{QStringLiteral("IPAMincho"), QStringLiteral("ＭＳ 明朝")}
                         : QStringList{QStringLiteral("IPAGothic"), QStringLiteral("ＭＳ ゴシック")});
    font.setPixelSize(std::max(1, int(std::floor(pixels))));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
