#include "core/learnerlist.h"

#include "core/datafile.h"
#include "core/fields.h"
#include "core/filestem.h"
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
    const DataFileRead file = readDataFile(QString::fromLatin1(learnerListFileName));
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
    if (!out.ok()) return std::nullopt;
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
    if (!isPlainStem(name)) return false;
    QFile file(personalFileName(name));
    return !file.exists() || file.remove();
}

namespace {

QString listFileName() { return QString::fromLatin1(learnerListFileName); }

// The learner's results file made or deleted under its own lock, as a run may be recorded
// into it from another PC at that moment. `created` tells a new file from one kept as it was.
bool createPersonalResultsLocked(const QString &name, bool &created)
{
    const QString fileName = personalFileName(name);
    return underShareLock(fileName, [&] {
        created = !isThere(fileName);
        return createPersonalResults(name);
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
        // takes the new results file away again: a failure leaves both files as they were.
        const auto list = learnerListBytes(*names);
        bool created = false;
        if (!list || !createPersonalResultsLocked(name, created)) {
            names.reset();
        } else if (!saveDataFile(listFileName(), *list)) {
            if (created) deletePersonalResultsLocked(name);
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
