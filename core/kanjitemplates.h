#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

namespace piyomoji {

// One stroke of a kanji as school teaches it: where the pen starts and where it ends.
struct TemplateStroke {
    QPointF start, end;
    bool operator==(const TemplateStroke &) const = default;
};

// A kanji's strokes in the school's stroke order, in a box of 0 to 255 (y downwards), and
// the school grade that teaches it (1 to 6; 0 for a kanji outside the grades).
struct KanjiTemplate {
    QString kanji;
    int grade = 0;
    QList<TemplateStroke> strokes;
    bool operator==(const KanjiTemplate &) const = default;
};

// The stroke templates of the kanji: KanjiVG's strokes (CC BY-SA 3.0, Ulrich Apel) as
// Debian's python3-kanjidraw ships them, with the grades of kanjidic, made into a compact
// table at build time (scripts/make-kanji-strokes) and built into the program.
class KanjiTemplates {
public:
    // The table built into the program, read the first time it is asked for.
    static const KanjiTemplates &shipped();
    // A table in the form scripts/make-kanji-strokes writes; empty when `data` is not one.
    static KanjiTemplates fromData(QByteArray data);

    // The template of a kanji (one character), if the table has it.
    std::optional<KanjiTemplate> find(const QString &kanji) const;
    // The 1,026 kanji of the grades, grade by grade, each grade in code point order.
    const QStringList &schoolKanji() const { return school; }
    // Their templates, in the same order.
    const QList<KanjiTemplate> &schoolTemplates() const { return schoolKanjiTemplates; }
    bool isSchoolKanji(const QString &kanji) const;
    int size() const { return int(entries.size()); }

private:
    struct Entry {
        char32_t code;
        int grade;
        int strokes;
        qsizetype offset; // of the first stroke's bytes in `data`
    };
    const Entry *entryOf(const QString &kanji) const;

    QByteArray data;
    QList<Entry> entries; // in code point order
    QStringList school;
    QList<KanjiTemplate> schoolKanjiTemplates;
};

// Where a screen finds the stroke table once it needs it (KanjiTemplates::shipped in the
// program), so that the table is read at the first reading, not at start-up.
using StrokeTable = const KanjiTemplates &(*)();

} // namespace piyomoji
