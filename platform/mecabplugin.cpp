// The sentence plugin: SentenceReaders over the MeCab library. Built as a library of its own,
// installed beside the program.
#include "platform/sentenceplugin.h"

#include <QObject>
#include <QStringList>
#include <mecab.h>

namespace piyomoji {

namespace {

// The reading among a node's features: the eighth, "*" where the word has none.
constexpr int readingFeature = 7;

class MecabReader final : public SentenceReader {
public:
    explicit MecabReader(std::unique_ptr<MeCab::Tagger> opened) : tagger(std::move(opened)) {}

    QString reading(const QString &sentence) const override
    {
        const QByteArray text = sentence.toUtf8();
        QString read;
        for (const MeCab::Node *node = tagger->parseToNode(text.constData(), size_t(text.size()));
             node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
            const QString surface = QString::fromUtf8(node->surface, node->length);
            const QStringList features = QString::fromUtf8(node->feature).split(u',');
            const QString word =
                features.size() > readingFeature ? features[readingFeature] : QString();
            read += word.isEmpty() || word == u"*" ? surface : word;
        }
        return read;
    }

private:
    std::unique_ptr<MeCab::Tagger> tagger;
};

} // namespace

class MecabReaders final : public QObject, public SentenceReaders {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SentenceReaders_iid)
    Q_INTERFACES(piyomoji::SentenceReaders)
public:
    std::unique_ptr<SentenceReader> open(const QByteArray &dictionaryFolder) const override
    {
        const QByteArray arguments = "-d " + dictionaryFolder;
        std::unique_ptr<MeCab::Tagger> tagger(MeCab::createTagger(arguments.constData()));
        if (!tagger) return nullptr;
        return std::make_unique<MecabReader>(std::move(tagger));
    }
};

} // namespace piyomoji

#include "mecabplugin.moc"
