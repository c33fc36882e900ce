/*
 * Answers lookups from a test's own tables, and imitates a dictionary that opens late by queuing
 * the handover on the event loop.
 */
#include "tests/support/fixeddictionary.h"

#include <QMetaObject>
#include <QPointer>
#include <utility>

namespace piyomoji {

FixedDictionary::FixedDictionary(bool withMecab)
    : table(readKanjidic(QStringLiteral(TEST_DATA_FOLDER "/kanjidic-excerpt"))
                .value_or(KanjiTable())),
      mecab(withMecab)
{}

const KanjiEntry *FixedDictionary::kanji(QChar kanji) const
{
    const auto found = table.constFind(kanji);
    return found == table.cend() ? nullptr : &*found;
}

std::optional<QString> FixedDictionary::reading(const QString &sentence) const
{
    if (!mecab) return std::nullopt;
    return readings.value(sentence, sentence);
}

const Dictionary *FixedDictionaryAccess::whenOpen(QObject *receiver, std::function<void()> opened)
{
    if (isOpen) return given;
    waiting.append({QPointer<QObject>(receiver), std::move(opened)});
    // Later callers only join the list; the one queued call serves them all.
    if (opening) return nullptr;
    opening = true;
    QMetaObject::invokeMethod(
        &context,
        [this] {
            // Set first, so that a callback asking again gets the dictionary at once. The list is
            // emptied before the loop, so callbacks cannot change it while it is walked.
            isOpen = true;
            for (const auto &[waiter, done] : std::exchange(waiting, {}))
                if (waiter) done();
        },
        Qt::QueuedConnection);
    return nullptr;
}

} // namespace piyomoji
