#pragma once

#include "core/dictionary.h"
#include "platform/lazyplugin.h"
#include "platform/sentenceplugin.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace piyomoji {

// The dictionaries as the screens reach them: opened the first time they are asked for.
class DictionaryAccess {
public:
    virtual ~DictionaryAccess() = default;
    // The dictionaries when they are open; otherwise null, and they start opening, after
    // which `opened` runs on the application's thread while `receiver` lives. Null too when
    // they could not be opened.
    virtual const Dictionary *whenOpen(QObject *receiver, std::function<void()> opened) = 0;
    // The dictionaries, waiting for them to open; null when they could not be opened.
    virtual const Dictionary *open() = 0;
};

// KANJIDIC (Debian's kanjidic) and MeCab with IPADIC (mecab-ipadic-utf8) through the sentence
// plugin beside the program, opened together on a thread of their own the first time they are
// asked for. Either may be missing: a dictionary without MeCab reads no sentence, one without
// KANJIDIC knows no kanji, and without both there is none.
class LazyDictionaries final : public DictionaryAccess {
public:
    static const QString defaultKanjidic;
    static const QString defaultIpadic;
    // The plugin's path beside the program, without its platform's prefix and suffix.
    static QString pluginBesideProgram();

    explicit LazyDictionaries(QString kanjidicPath = defaultKanjidic,
                              QString ipadicFolder = defaultIpadic,
                              QString pluginPath = pluginBesideProgram());
    // Waits for an opening still going on.
    ~LazyDictionaries() override;
    LazyDictionaries(const LazyDictionaries &) = delete;
    LazyDictionaries &operator=(const LazyDictionaries &) = delete;

    const Dictionary *whenOpen(QObject *receiver, std::function<void()> opened) override;
    const Dictionary *open() override;

private:
    using Opened = std::unique_ptr<Dictionary>;
    void start();
    bool isOpen() const;
    void tellOpened();

    QString kanjidic, ipadic;
    LazyPlugin<SentenceReaders> plugin; // used by the opening alone
    bool started = false;
    std::future<Opened> opening;
    Opened opened;
    std::once_flag waited;
    bool taken = false; // the opening's result is in `opened`
    QList<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
    QObject context; // the opening's word that it is done comes through it, while it lives
};

} // namespace piyomoji
