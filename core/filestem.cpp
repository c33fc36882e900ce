#include "core/filestem.h"

#include "core/cp932.h"
#include "core/ownfiles.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

namespace piyomoji {

namespace {

bool isForbidden(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|,");
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

// The longest a file name beside a results file adds to its stem: the program's own file
// beside the results file's lock, "<stem>.dat.lock" and what ownFileName adds.
constexpr int longestCompanionSuffix = int(sizeof ".dat.lock") - 1 + longestOwnFileSuffix;
constexpr int longestFileName = 255;

// Windows takes these names as devices, with or without an extension after them.
bool isDeviceName(const QString &name)
{
    // Only the part before the first dot counts, trimmed and in capitals: "con.txt" gives "CON"
    // and is refused.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {"CON", "PRN", "AUX", "NUL"};
    if (fixed.contains(base)) return true;
    // Exactly four characters ending in 1 to 9, so "COM1" is caught while "COM0" and "COM10" pass.
    return base.size() == 4 && (base.startsWith(u"COM") || base.startsWith(u"LPT")) &&
           base[3] >= QLatin1Char('1') && base[3] <= QLatin1Char('9');
}

bool isOwnDataFileStem(const QString &name)
{
    return name.compare(u"k0siyou", Qt::CaseInsensitive) == 0 ||
           name.compare(u"piyo2", Qt::CaseInsensitive) == 0;
}

} // namespace

StemFault stemFault(const QString &name)
{
    if (name.isEmpty()) return StemFault::Empty;
    if (name == u"." || name == u"..") return StemFault::OnlyDots;
    if (name.startsWith(QLatin1Char(' '))) return StemFault::LeadingBlank;
    if (!forbiddenCharacterOf(name).isNull()) return StemFault::ForbiddenCharacter;
    if (isOwnDataFileStem(name)) return StemFault::OwnDataFile;
    if (isDeviceName(name)) return StemFault::DeviceName;
    if (!encodeCp932(name)) return StemFault::OutsideCodePage;
    return StemFault::None;
}

bool isPlainStem(const QString &name) { return stemFault(name) == StemFault::None; }

QChar forbiddenCharacterOf(const QString &name)
{
    const auto found = std::find_if(name.cbegin(), name.cend(), isForbidden);
    return found == name.cend() ? QChar() : *found;
}

bool fitsFileNameLength(const QString &stem)
{
    return QFile::encodeName(stem).size() + longestCompanionSuffix <= longestFileName;
}

} // namespace piyomoji
