#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace piyomoji {

// What KANJIDIC (Debian's kanjidic, /usr/share/edict/kanjidic) says of a kanji.
struct KanjiEntry {
    int strokes = 0; // the S field; 0 when it gives none
    QStringList on;  // on readings in katakana, as it lists them
    QStringList kun; // kun readings in hiragana, the okurigana after a dot (ま.がる)
};

using KanjiTable = QHash<QChar, KanjiEntry>;

// The entries of KANJIDIC's lines (the file's text, decoded): each line the kanji, its JIS
// code, then fields; the readings counted are those before its name readings (the T1 and
// T2 markers) and meanings, without the hyphens that mark a prefix or a suffix.
KanjiTable parseKanjidic(const QString &text);

// KANJIDIC's file, in EUC-JP; nothing when it cannot be read.
std::optional<KanjiTable> readKanjidic(const QString &path);

} // namespace piyomoji
