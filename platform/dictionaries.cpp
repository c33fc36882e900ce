/*
 * Loads the kanji table and the sentence reader on a worker thread and serves both as one
 * Dictionary. start launches the load once, open blocks until its result is moved into `opened`,
 * and whenOpen queues a callback instead of blocking. The worker then posts tellOpened to the
 * thread of `context`, which runs the queue. `started` and `waiting` have no lock, so callers stay
 * on that one thread.
 */
#include "platform/dictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <chrono>
#include <utility>

namespace piyomoji {

namespace {

class OpenDictionaries final : public Dictionary {
public:
    OpenDictionaries(KanjiTable table, std::unique_ptr<SentenceReader> reader)
        : kanjiTable(std::move(table)), sentences(std::move(reader))
    {}

    const KanjiEntry *kanji(QChar kanji) const override
    {
        const auto found = kanjiTable.constFind(kanji);
        // Points into the table, so it is valid only while this dictionary lives.
        return found == kanjiTable.cend() ? nullptr : &*found;
    }

    std::optional<QString> reading(const QString &sentence) const override
    {
        if (!sentences) return std::nullopt;
        return sentences->reading(sentence);
    }

private:
    KanjiTable kanjiTable;
    std::unique_ptr<SentenceReader> sentences;
};

} // namespace

const QString LazyDictionaries::defaultKanjidic = QStringLiteral("/usr/share/edict/kanjidic");
// Named outright: the system's default MeCab dictionary may be another one whose features
// hold no reading in the same place.
const QString LazyDictionaries::defaultIpadic = QStringLiteral("/var/lib/mecab/dic/ipadic-utf8");

QString LazyDictionaries::pluginBesideProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("piyomoji-mecab"));
}

LazyDictionaries::LazyDictionaries(QString kanjidicPath, QString ipadicFolder, QString pluginPath)
    : kanjidic(std::move(kanjidicPath)), ipadic(std::move(ipadicFolder)),
      plugin(std::move(pluginPath))
{}

LazyDictionaries::~LazyDictionaries()
{
    // The worker uses this object's members, so they must outlive it. The future is invalid if
    // nothing was started or open already took the result.
    if (opening.valid()) opening.wait();
}

void LazyDictionaries::start()
{
    if (started) return;
    started = true;
    const QByteArray folder = QFile::encodeName(ipadic);
    opening = std::async(std::launch::async, [this, folder]() -> Opened {
        std::optional<KanjiTable> table = readKanjidic(kanjidic);
        const SentenceReaders *readers = QDir(ipadic).exists() ? plugin.get() : nullptr;
        std::unique_ptr<SentenceReader> reader = readers ? readers->open(folder) : nullptr;
        // Posted even when the load fails, so waiters are still called. It may arrive before the
        // future is ready; open then waits out the rest.
        QMetaObject::invokeMethod(
            &context, [this] { tellOpened(); }, Qt::QueuedConnection);
        if (!table && !reader) return nullptr;
        return std::make_unique<OpenDictionaries>(table.value_or(KanjiTable()), std::move(reader));
    });
}

bool LazyDictionaries::isOpen() const
{
    // `taken` comes first: after get() the future is invalid and must not be asked.
    return taken ||
           (started && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

const Dictionary *LazyDictionaries::open()
{
    start();
    // A future yields its result once; later calls return the stored pointer.
    std::call_once(waited, [this] {
        opened = opening.get();
        taken = true;
    });
    return opened.get();
}

const Dictionary *LazyDictionaries::whenOpen(QObject *receiver, std::function<void()> done)
{
    if (isOpen()) return open();
    // One callback per receiver: a repeated request keeps the first and drops the new one.
    for (const auto &[waiter, _] : waiting)
        if (waiter == receiver) return nullptr;
    waiting.append({QPointer<QObject>(receiver), std::move(done)});
    start();
    return nullptr;
}

void LazyDictionaries::tellOpened()
{
    open();
    const auto told = std::exchange(waiting, {});
    // Checked just before each call, since an earlier callback may have destroyed this receiver.
    for (const auto &[receiver, done] : told)
        if (receiver) done();
}

} // namespace piyomoji
