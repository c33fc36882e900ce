#include "core/filestem.h"

#include "core/cp932.h"

#include <QStringList>

namespace piyomoji {

namespace {

bool holdsForbiddenCharacter(const QString &name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|,");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c)) return true;
    return false;
}

// Windows takes these names as devices, with or without an extension after them.
bool isDeviceName(const QString &name)
{
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {"CON", "PRN", "AUX", "NUL"};
    if (fixed.contains(base)) return true;
    return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) &&
           base[3] >= QLatin1Char('1') && base[3] <= QLatin1Char('9');
}

bool isOwnDataFileStem(const QString &name)
{
    return name.compare(u"k0siyou", Qt::CaseInsensitive) == 0 ||
           name.compare(u"piyo2", Qt::CaseInsensitive) == 0;
}

} // namespace

bool isPlainStem(const QString &name)
{
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    if (name.startsWith(QLatin1Char(' '))) return false;
    if (holdsForbiddenCharacter(name)) return false;
    if (isOwnDataFileStem(name) || isDeviceName(name)) return false;
    return encodeCp932(name).has_value();
}

} // namespace piyomoji
