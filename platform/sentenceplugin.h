#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>
#include <memory>

namespace piyomoji {

// A morphological analyser with its dictionary, opened: reads a sentence on the thread that
// uses it.
class SentenceReader {
public:
    virtual ~SentenceReader() = default;
    // The sentence's reading in katakana; a word without a reading (unknown, a sign) as written.
    virtual QString reading(const QString &sentence) const = 0;
};

// What the sentence plugin offers: MeCab with a dictionary. The plugin holds the program's
// whole use of the MeCab library, so that it is loaded when the editor first checks a reading
// (LazyDictionaries).
class SentenceReaders {
public:
    virtual ~SentenceReaders() = default;
    // MeCab with the dictionary of this folder (a path in the system's encoding), whose
    // features give the reading eighth, as IPADIC's do; null when it cannot be opened.
    virtual std::unique_ptr<SentenceReader> open(const QByteArray &dictionaryFolder) const = 0;
};

#define SentenceReaders_iid "jp.piyomoji.SentenceReaders/1"

} // namespace piyomoji

Q_DECLARE_INTERFACE(piyomoji::SentenceReaders, SentenceReaders_iid)
