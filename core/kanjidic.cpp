/*
 * Turns KANJIDIC's text into a table from kanji to stroke count and readings. readKanjidic()
 * converts the whole file to UTF-8 before parseKanjidic() takes it line by line. A file that
 * cannot be opened or converted gives nothing, while a line without a single-character kanji and a
 * second field is just left out.
 */
#include "core/kanjidic.h"

#include "core/iconvconverter.h"
#include "core/kana.h"

#include <QFile>

namespace piyomoji {

namespace {

// A field of kana, dots and hyphens: a reading.
bool isReading(const QString &field)
{
    bool kana = false;
    for (QChar c : field) {
        if (c == u'.' || c == u'-') continue;
        if (!isKana(c)) return false;
        kana = true;
    }
    return kana;
}

void addOnce(QStringList &list, const QString &reading)
{
    // Without their hyphens, two listed readings can become the same one, such as ひと and ひと-.
    if (!reading.isEmpty() && !list.contains(reading)) list.append(reading);
}

std::optional<KanjiEntry> parseLine(const QString &line, QChar &kanji)
{
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() < 2 || fields[0].size() != 1) return std::nullopt;
    kanji = fields[0][0];
    KanjiEntry entry;
    for (const QString &field : fields.mid(2)) {
        if (field == u"T1" || field == u"T2" || field.startsWith(u'{')) break;
        if (field.size() > 1 && field[0] == u'S' && entry.strokes == 0) {
            bool ok = false;
            const int strokes = field.mid(1).toInt(&ok);
            if (ok) entry.strokes = strokes;
            continue;
        }
        if (!isReading(field)) continue;
        QString reading = field;
        while (reading.startsWith(u'-')) reading.remove(0, 1);
        while (reading.endsWith(u'-')) reading.chop(1);
        // isReading() made sure of a kana, so taking off the hyphens leaves a character to look at
        // here.
        if (isHiragana(reading[0]))
            addOnce(entry.kun, reading);
        else
            addOnce(entry.on, reading);
    }
    return entry;
}

} // namespace

KanjiTable parseKanjidic(const QString &text)
{
    KanjiTable table;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        QChar kanji;
        // A later line for the same kanji replaces the earlier entry.
        if (const auto entry = parseLine(line.trimmed().toString(), kanji))
            table.insert(kanji, *entry);
    }
    return table;
}

std::optional<KanjiTable> readKanjidic(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // An EUC-JP character takes two or three bytes, in UTF-8 three.
    Converter toUtf8("UTF-8", "EUC-JP");
    // Twice the input is room enough: a two-byte character grows to three bytes, within the four
    // set aside for it.
    const auto utf8 = toUtf8.run(file.readAll(), 2);
    if (!utf8) return std::nullopt;
    return parseKanjidic(QString::fromUtf8(*utf8));
}

} // namespace piyomoji
