#include "platform/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainterPath>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <fontconfig/fontconfig.h>

namespace piyomoji {

namespace {

// The fonts the screens name, each with the installed families that stand for it, in order.
struct Mapping {
    QString name;
    QStringList families;
};

const QList<Mapping> &mappings()
{
    static const QList<Mapping> all = {
        {msMincho, {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP", "IPAGothic"}},
        {msPMincho, {"IPAPMincho", "IPAMincho", "Noto Serif CJK JP", "IPAPGothic"}},
        {msGothic, {"IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "IPAMincho"}},
        {msPGothic, {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "IPAPMincho"}},
    };
    return all;
}

// The family that stands for each name here: the first of its families that is installed,
// found once.
QHash<QString, QString> &installedFamily()
{
    static QHash<QString, QString> found;
    return found;
}

// Every name of every installed family, in each language its font gives, with the name Qt
// lists that family under. Qt lists a family by the name fontconfig gives first, the one in
// the desktop's language: under a Japanese locale IPA Gothic is listed as 「IPAゴシック」, under
// others as "IPAGothic", while the mappings name every family in English.
QHash<QString, QString> listedNames(const QSet<QString> &listed)
{
    QHash<QString, QString> names;
    FcPattern *everyFont = FcPatternCreate();
    FcObjectSet *familyOnly = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, everyFont, familyOnly);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        QStringList familyNames;
        FcChar8 *value = nullptr;
        for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &value) == FcResultMatch;
             ++k)
            familyNames << QString::fromUtf8(reinterpret_cast<const char *>(value));
        const auto listedName =
            std::find_if(familyNames.cbegin(), familyNames.cend(),
                         [&](const QString &name) { return listed.contains(name); });
        if (listedName == familyNames.cend()) continue;
        for (const QString &name : familyNames) names.insert(name, *listedName);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(familyOnly);
    FcPatternDestroy(everyFont);
    return names;
}

} // namespace

void installFontSubstitutes()
{
    // One look at the installed families and at all their names; asking for each by name
    // would have the system resolve every name as a possible alias.
    const QStringList families = QFontDatabase::families();
    const QHash<QString, QString> names =
        listedNames(QSet<QString>(families.begin(), families.end()));
    for (const Mapping &mapping : mappings()) {
        QStringList substitutes;
        for (const QString &family : mapping.families) substitutes << names.value(family, family);
        QFont::insertSubstitutions(mapping.name, substitutes);
        for (const QString &family : mapping.families) {
            if (!names.contains(family)) continue;
            installedFamily().insert(mapping.name, names.value(family));
            break;
        }
    }
}

QFont screenFont(const QString &family, double points, bool bold)
{
    // The one installed family the name stands for, so that Qt finds the font at once
    // instead of searching the system for the name; with a single family, Qt looks for
    // other fonts only for a character the family lacks. A name without an installed
    // family is asked for as it is, through the substitutes.
    QFont font(installedFamily().value(family, family));
    if (points > 0) font.setPointSizeF(points);
    font.setBold(bold);
    // Unhinted: at the screens' sizes hinting changes nothing one can see, while FreeType's
    // automatic hinting first studies dozens of each CJK font's glyphs, paging in a megabyte
    // of the font file for it.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont pointsFont(double points)
{
    QFont font = screenFont(QStringLiteral("Noto Sans CJK JP"), points, true);
    font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic")});
    return font;
}

QFont strokeOrderFont(double points)
{
    return screenFont(QStringLiteral("KanjiStrokeOrders"), points);
}

namespace {

// The part of the board's smaller side left free on each side of the guide.
constexpr double guideMargin = 0.04;

QRectF outlineOf(const QString &text, const QFont &font)
{
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    return path.boundingRect();
}

} // namespace

StrokeOrderGuide strokeOrderGuide(const QString &text, QSizeF board)
{
    // Measured at a large size in pixels, which no screen's dots per inch change, then sized.
    constexpr int measured = 1000;
    QFont font = strokeOrderFont(0);
    font.setPixelSize(measured);
    const QRectF large = outlineOf(text, font);
    const double margin = guideMargin * std::min(board.width(), board.height());
    const QSizeF room(board.width() - 2 * margin, board.height() - 2 * margin);
    if (large.isEmpty() || room.isEmpty()) return {font, QPointF()};
    const double scale = std::min(room.width() / large.width(), room.height() / large.height());
    font.setPixelSize(std::max(1, int(measured * scale)));
    // Glyphs do not scale exactly with the size: placed by their outline at the size drawn.
    const QRectF outline = outlineOf(text, font);
    return {font, QPointF(board.width() / 2, board.height() / 2) - outline.center()};
}

} // namespace piyomoji
