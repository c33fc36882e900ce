#pragma once

#include "core/dictionary.h"
#include "platform/dictionaries.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace piyomoji {

// Dictionaries as a test sets them: KANJIDIC's entries from the excerpt in tests/data, and
// MeCab's reading of each sentence the test names (any other sentence is read as written);
// without MeCab, no sentence is read.
class FixedDictionary final : public Dictionary {
public:
    explicit FixedDictionary(bool withMecab = true);

    const KanjiEntry *kanji(QChar kanji) const override;
    std::optional<QString> reading(const QString &sentence) const override;

    KanjiTable table;
    QHash<QString, QString> readings; // MeCab's reading of a sentence, in katakana
    bool mecab;
};

// The dictionaries reached at once, or (with `later`) once the event loop has run, as an
// opening on a thread of its own hands them over; none when `dictionary` is null.
class FixedDictionaryAccess final : public DictionaryAccess {
public:
    explicit FixedDictionaryAccess(const Dictionary *dictionary, bool later = false)
        : given(dictionary), isOpen(!later)
    {}

    const Dictionary *whenOpen(QObject *receiver, std::function<void()> opened) override;
    const Dictionary *open() override { return given; }

private:
    const Dictionary *given;
    bool isOpen;
    bool opening = false;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
    QObject context;
};

} // namespace piyomoji
