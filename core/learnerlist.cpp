#include "core/learnerlist.h"

#include "core/datafile.h"
#include "core/fields.h"
#include "core/filestem.h"
#include "core/resultslog.h"
#include "core/sharelock.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

namespace piyomoji {

namespace {

QString personalFileName(const QString &name) { return name + QStringLiteral(".dat"); }

bool isThere(const QString &fileName)
{
    const QFileInfo file(fileName);
    return file.exists() || file.isSymLink();
}

} // namespace

std::optional<QStringList> parseLearnerList(QByteArrayView bytes)
{
    FieldReader in(bytes);
    bool isNumber = false;
    const auto count = in.readNumber(&isNumber);
    // A count that is no number (a byte-order mark that a text editor put in front, garbage)
    // makes the list unreadable: taken as no names, the next save would drop every name.
    if (!count || !isNumber) return std::nullopt;
    QStringList names;
    for (int i = 0; i < *count; ++i) {
        const auto name = in.readText();
        // A list that ends before its count promised holds the names it has.
        if (!name) {
            if (in.error() == FieldReader::Error::EndOfData) break;
            return std::nullopt;
        }
        if (isPlainStem(*name)) names.append(*name);
    }
    return names;
}

std::optional<QStringList> readLearnerList()
{
    const DataFileRead file =
        readDataFile(QString::fromLatin1(learnerListFileName), resultsFileLimit);
    if (file.status == DataFileRead::Status::Missing) return QStringList();
    if (file.status == DataFileRead::Status::Unreadable) return std::nullopt;
    return parseLearnerList(file.bytes);
}

std::optional<QByteArray> learnerListBytes(const QStringList &names)
{
    if (names.size() > std::numeric_limits<qint16>::max()) return std::nullopt;
    FieldWriter out;
    out.plainNumber(qint16(names.size()));
    for (const QString &name : names) out.plainText(name);
    if (!out.ok() || out.bytes().size() > resultsFileLimit) return std::nullopt;
    return out.bytes();
}

bool writeLearnerList(const QStringList &names)
{
    const auto bytes = learnerListBytes(names);
    return bytes && saveDataFile(QString::fromLatin1(learnerListFileName), *bytes);
}

bool createPersonalResults(const QString &name)
{
    if (!isPlainStem(name)) return false;
    const QString fileName = personalFileName(name);
    if (isThere(fileName)) return true;
    FieldWriter out;
    out.plainNumber(0);
    return saveDataFile(fileName, out.bytes());
}

bool deletePersonalResults(const QString &name)
{
    return isPlainStem(name) && removeDataFile(personalFileName(name));
}

namespace {

QString listFileName() { return QString::fromLatin1(learnerListFileName); }

// How a new learner's results file was started: made now, and the name a file found there
// was set aside under, so that an add that fails afterwards can put both back.
struct StartedResults {
    bool made = false;
    QString setAside;
};

// A new learner's results file, under its own lock, as a run may be recorded into it from
// another PC at that moment. A file of that name already there belongs to no listed learner:
// an add or a delete was cut off. It is never handed to the new learner: one that holds no
// record is the new learner's empty file already, any other is set aside beside itself.
std::optional<StartedResults> startPersonalResults(const QString &name)
{
    std::optional<StartedResults> started;
    underShareLock(personalFileName(name), [&] {
        const QString fileName = personalFileName(name);
        const DataFileRead file = readDataFile(fileName, resultsFileLimit);
        ResultsLog log;
        const bool empty =
            file.status == DataFileRead::Status::Read && log.read(file.bytes) && log.kensu == 0;
        StartedResults how;
        if (file.status != DataFileRead::Status::Missing && !empty) {
            how.setAside = setAsideDataFile(fileName, QString::fromUtf8(unlistedLearnerSuffix));
            if (how.setAside.isEmpty()) return false;
        }
        how.made = !isThere(fileName);
        if (createPersonalResults(name)) started = how;
        return true;
    });
    return started;
}

// Takes back what startPersonalResults did: the file it made goes, the one it set aside
// comes back.
void undoPersonalResults(const QString &name, const StartedResults &started)
{
    underShareLock(personalFileName(name), [&] {
        if (started.made) deletePersonalResults(name);
        if (!started.setAside.isEmpty()) QFile::rename(started.setAside, personalFileName(name));
        return true;
    });
}

bool deletePersonalResultsLocked(const QString &name)
{
    return underShareLock(personalFileName(name), [&] { return deletePersonalResults(name); });
}

} // namespace

std::optional<QStringList> addLearner(const QString &name)
{
    if (!isPlainStem(name)) return std::nullopt;
    std::optional<QStringList> names;
    underShareLock(listFileName(), [&] {
        names = readLearnerList();
        if (!names || names->contains(name)) return true;
        names->append(name);
        // The new list is made before the results file, and a list that then cannot be saved
        // takes back what was done to the results file: a failure leaves both as they were.
        const auto list = learnerListBytes(*names);
        const auto started = list ? startPersonalResults(name) : std::nullopt;
        if (!started) {
            names.reset();
        } else if (!saveDataFile(listFileName(), *list)) {
            undoPersonalResults(name, *started);
            names.reset();
        }
        return true;
    });
    return names;
}

std::optional<QStringList> removeLearner(const QString &name)
{
    std::optional<QStringList> names;
    underShareLock(listFileName(), [&] {
        const auto listed = readLearnerList();
        if (!listed) return true;
        QStringList left = *listed;
        // Removed meanwhile elsewhere: nothing left to do.
        if (!left.removeOne(name)) {
            names = left;
            return true;
        }
        if (!writeLearnerList(left)) return true;
        if (deletePersonalResultsLocked(name)) {
            names = left;
        } else {
            writeLearnerList(*listed);
        }
        return true;
    });
    return names;
}

} // namespace piyomoji
