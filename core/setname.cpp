#include "setname.h"

#include "cp932.h"

#include <QDir>
#include <optional>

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

} // namespace

QStringList setFilePatterns()
{
    return {"*.kam", "*.ka1", "*.ka2", "*.ka3", "*.ka4", "*.ka5", "*.ka6"};
}

bool isListedSetFile(const QString &fileName)
{
    return !fileName.startsWith(QLatin1Char('.')) && QDir::match(setFilePatterns(), fileName);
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
