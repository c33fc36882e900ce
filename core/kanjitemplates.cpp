/*
 * Reads the stroke table from bytes and looks kanji up in it. fromData() checks the bytes once and
 * keeps them, with entries that hold offsets into them; find() turns an entry's bytes into points
 * when asked. shipped() reads the built-in table on first use and keeps it, empty if it cannot be
 * opened.
 */
#include "core/kanjitemplates.h"

#include <QFile>
#include <algorithm>

namespace piyomoji {

namespace {

const QByteArray magic = QByteArrayLiteral("KST1");
constexpr qsizetype headerSize = 6; // code point, grade, stroke count

char32_t codeOf(const QString &kanji)
{
    const QList<uint> characters = kanji.toUcs4();
    return characters.size() == 1 ? char32_t(characters.first()) : 0;
}

// Where char is signed, a byte above 127 would come out negative without the cast.
quint8 byteAt(const QByteArray &data, qsizetype at) { return quint8(data[at]); }

} // namespace

const KanjiTemplates &KanjiTemplates::shipped()
{
    static const KanjiTemplates table = [] {
        QFile file(QStringLiteral(":/kanjistrokes.bin"));
        return file.open(QIODevice::ReadOnly) ? fromData(file.readAll()) : KanjiTemplates();
    }();
    return table;
}

KanjiTemplates KanjiTemplates::fromData(QByteArray bytes)
{
    KanjiTemplates table;
    if (!bytes.startsWith(magic)) return table;
    for (qsizetype at = magic.size(); at < bytes.size();) {
        if (at + headerSize > bytes.size()) return {};
        const char32_t code = char32_t(byteAt(bytes, at)) << 24 |
                              char32_t(byteAt(bytes, at + 1)) << 16 |
                              char32_t(byteAt(bytes, at + 2)) << 8 | byteAt(bytes, at + 3);
        const Entry entry{code, byteAt(bytes, at + 4), byteAt(bytes, at + 5), at + headerSize};
        const bool inOrder = table.entries.isEmpty() || table.entries.last().code < code;
        at = entry.offset + 4 * qsizetype(entry.strokes);
        // One bad entry empties the whole table. Rising codes are what the binary search in
        // entryOf() needs, and the check on the end lets find() read stroke bytes without one of
        // its own. An entry of 3 strokes takes 6 + 4 * 3 = 18 bytes.
        if (!inOrder || entry.grade > 6 || entry.strokes == 0 || at > bytes.size()) return {};
        table.entries.append(entry);
    }
    // find(), called below, reads the strokes from data, so this must come first.
    table.data = std::move(bytes);
    // The entries run by code point, so the school kanji end up by grade, and by code point within
    // a grade.
    for (int grade = 1; grade <= 6; ++grade)
        for (const Entry &entry : table.entries)
            if (entry.grade == grade) table.school.append(QString::fromUcs4(&entry.code, 1));
    for (const QString &kanji : table.school) table.schoolKanjiTemplates.append(*table.find(kanji));
    return table;
}

const KanjiTemplates::Entry *KanjiTemplates::entryOf(const QString &kanji) const
{
    const char32_t code = codeOf(kanji);
    const auto found = std::lower_bound(entries.begin(), entries.end(), code,
                                        [](const Entry &e, char32_t c) { return e.code < c; });
    return found != entries.end() && found->code == code ? &*found : nullptr;
}

std::optional<KanjiTemplate> KanjiTemplates::find(const QString &kanji) const
{
    const Entry *entry = entryOf(kanji);
    if (!entry) return std::nullopt;
    KanjiTemplate found{kanji, entry->grade, {}};
    for (int i = 0; i < entry->strokes; ++i) {
        // Four bytes a stroke: two points, each x and then y.
        const qsizetype at = entry->offset + 4 * i;
        found.strokes.append({QPointF(byteAt(data, at), byteAt(data, at + 1)),
                              QPointF(byteAt(data, at + 2), byteAt(data, at + 3))});
    }
    return found;
}

bool KanjiTemplates::isSchoolKanji(const QString &kanji) const
{
    const Entry *entry = entryOf(kanji);
    return entry && entry->grade > 0;
}

} // namespace piyomoji
