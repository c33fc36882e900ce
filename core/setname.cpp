#include "core/setname.h"

#include "core/cp932.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace piyomoji {

namespace {

// One character (a code point, so a surrogate pair is one) as a quoted text of a results
// file holds it and gives it back; nothing when it cannot be held.
std::optional<QString> recordableCharacter(const QString &character)
{
    if (character == u"\"" || character == u"\r" || character == u"\n") return std::nullopt;
    auto back = roundTripCp932(character);
    if (!back || back->isEmpty()) return std::nullopt;
    return back;
}

// Calls each with every character of the composed name, one code point at a time.
template <class Each> void forEachCharacter(const QString &name, Each each)
{
    for (const uint code : name.normalized(QString::NormalizationForm_C).toUcs4()) {
        const char32_t character = code;
        each(QString::fromUcs4(&character, 1));
    }
}

// The extensions of the listed files, with their dots.
const char *const setFileSuffixes[] = {".kam", ".ka1", ".ka2", ".ka3", ".ka4", ".ka5", ".ka6"};

} // namespace

QStringList setFilePatterns()
{
    QStringList patterns;
    for (const char *suffix : setFileSuffixes) patterns << QLatin1Char('*') + QLatin1String(suffix);
    return patterns;
}

bool isListedSetFile(const QString &fileName)
{
    // The patterns' suffixes, compared as a folder's name filter compares them (in any case),
    // without the regular expression engine a name filter brings in: the cover lists its
    // folder at start-up.
    if (fileName.startsWith(QLatin1Char('.'))) return false;
    for (const char *suffix : setFileSuffixes)
        if (fileName.endsWith(QLatin1StringView(suffix), Qt::CaseInsensitive)) return true;
    return false;
}

QString setNameOf(const QString &fileName) { return QFileInfo(fileName).completeBaseName(); }

namespace {

QStringList setFilesIn(const QDir &folder)
{
    QStringList names = folder.entryList(QDir::Files, QDir::Name);
    names.removeIf([](const QString &name) { return !isListedSetFile(name); });
    return names;
}

} // namespace

QStringList listedSetFiles(const QString &folder, const QString &shippedFolder)
{
    const QDir own(folder), shipped(shippedFolder);
    QStringList names = setFilesIn(own);
    if (shippedFolder.isEmpty() || own.canonicalPath() == shipped.canonicalPath()) return names;
    const qsizetype ownCount = names.size();
    for (const QString &name : setFilesIn(shipped))
        if (!names.first(ownCount).contains(name)) names << name;
    // As the folder's listing sorts them: by the names' characters, in any locale.
    std::sort(names.begin(), names.end());
    return names;
}

QString listedSetPath(const QString &name, const QString &shippedFolder)
{
    if (QFileInfo::exists(name) || shippedFolder.isEmpty()) return name;
    const QString shipped = QDir(shippedFolder).filePath(name);
    return QFileInfo::exists(shipped) ? shipped : name;
}

QString recordableName(const QString &name)
{
    QString recorded;
    forEachCharacter(name, [&recorded](const QString &character) {
        if (const auto held = recordableCharacter(character))
            recorded += *held;
        else
            recorded += character == u"\"" ? u'”' : u'？';
    });
    return recorded;
}

bool isRecordableName(const QString &name)
{
    bool whole = true;
    forEachCharacter(name, [&whole](const QString &character) {
        whole = whole && recordableCharacter(character).has_value();
    });
    return whole;
}

} // namespace piyomoji
