#include "fonts.h"

#include <QStringList>

void installFontSubstitutes()
{
    const QStringList mincho = {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "IPAGothic"};
    const QStringList pmincho = {"IPAPMincho", "IPAMincho", "Noto Serif CJK JP", "IPAPGothic"};
    const QStringList gothic = {"IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "IPAMincho"};
    const QStringList pgothic = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "IPAPMincho"};
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), pmincho);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), pgothic);
}

QFont screenFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    if (points > 0) font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont pointsFont(double points)
{
    QFont font = screenFont(QStringLiteral("Noto Sans CJK JP"), points, true);
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic")});
    return font;
}

QFont strokeOrderFont(double points) { return screenFont(QStringLiteral("KanjiStrokeOrders"), points); }
