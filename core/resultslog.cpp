/*
 * Keeps finished runs in a fixed array and carries them to and from the results file. kekka_yomu
 * picks the file by the learner mode and lets read parse its bytes; kekka_hozon goes the other way
 * through fileBytes. Both directions share readFailed: a failed read raises it, and while it is up
 * kekka_hozon refuses to save. startAfresh lowers it once the unreadable file is set aside.
 */
#include "core/resultslog.h"

#include "core/datafile.h"
#include "core/fields.h"
#include "core/filestem.h"
#include "core/practicerun.h"

#include <QFile>
#include <algorithm>

namespace piyomoji {

namespace {

// Reads the cells of a record in the order of the file; false at a field that is missing or
// not a quoted text.
bool readRecord(FieldReader &in, ResultsRecord &record)
{
    for (const ResultsCell cell : resultsCells) {
        const auto text = in.readText();
        if (!text) return false;
        record[cell] = *text;
    }
    return true;
}

} // namespace

QString resultsFileName(const SharedState &state)
{
    if (!state.hitori) return QStringLiteral("piyo2.dat");
    if (!isPlainStem(state.namae)) return {};
    return state.namae + QStringLiteral(".dat");
}

bool ResultsLog::kekka_yomu(const SharedState &state)
{
    kekka_kesu();
    readFailed = false;
    const QString fileName = resultsFileName(state);
    const DataFileRead file = readDataFile(fileName, resultsFileLimit);
    // Only a missing file that has a name is an empty log. With no file name the read counts as
    // failed, so a later save is refused too.
    if (file.status == DataFileRead::Status::Missing && !fileName.isEmpty()) return true;
    readFailed = file.status != DataFileRead::Status::Read || !read(file.bytes);
    return !readFailed;
}

bool ResultsLog::read(QByteArrayView bytes)
{
    // A file of no bytes holds no record to lose: a save that was cut off before it wrote.
    if (bytes.isEmpty()) {
        kekka_kesu();
        return true;
    }
    FieldReader in(bytes);
    bool isNumber = false;
    const auto count = in.readNumber(&isNumber);
    bool good = count && isNumber && *count >= 0 && *count <= capacity;
    // Set before the records are read, because kekka_kesu empties just the first kensu records: a
    // failure at the third record still clears the two already filled.
    if (good) kensu = *count;
    for (int i = 0; good && i < kensu; ++i) good = readRecord(in, records[size_t(i)]);
    if (!good) kekka_kesu();
    return good;
}

void ResultsLog::kekka_tuika(const SharedState &state, const QString &grade, const QDateTime &now)
{
    // The bound is the table's 53 rows, not the file's 50: a run added to 50 records is held as
    // the 51st, though kekka_hozon then leaves the file alone.
    if (kensu >= capacity) return;
    // The Japanese system's short form, whatever the locale: a classroom's file gets one form
    // of date from every desktop.
    hiduke = now.date().toString(QStringLiteral("yyyy/MM/dd"));
    records[size_t(kensu)] = {state.namae, hiduke, grade, state.naiyou, pointsText(state.seikaisu)};
    ++kensu;
}

void ResultsLog::kekka_kakutei(const QString &name, const QString &grade)
{
    if (kensu == 0) return;
    ResultsRecord &latest = records[size_t(kensu - 1)];
    latest[ResultsCell::Name] = name;
    latest[ResultsCell::Grade] = grade;
}

void ResultsLog::kekka_kesu()
{
    std::fill_n(records.begin(), kensu, ResultsRecord());
    kensu = 0;
}

std::optional<ResultsRecord> ResultsLog::last() const
{
    if (kensu == 0) return std::nullopt;
    return records[size_t(kensu - 1)];
}

void ResultsLog::hold(std::span<const ResultsRecord> kept)
{
    // Empties the log before copying, so the records passed in must not be a view of this log's
    // own.
    kekka_kesu();
    const size_t count = std::min(kept.size(), records.size());
    std::copy_n(kept.begin(), count, records.begin());
    kensu = qint16(count);
}

std::optional<QByteArray> ResultsLog::fileBytes() const
{
    FieldWriter out;
    out.number(kensu).endLine();
    for (const ResultsRecord &record : held())
        for (const ResultsCell cell : resultsCells) out.text(record[cell]).endLine();
    // The same limit kekka_yomu reads with, so a log too large to be read back is not written.
    if (!out.ok() || out.bytes().size() > resultsFileLimit) return std::nullopt;
    return out.bytes();
}

bool ResultsLog::kekka_hozon(const SharedState &state) const
{
    if (readFailed) return false;
    if (kensu > fileLimit) return true;
    const QString fileName = resultsFileName(state);
    const auto bytes = fileBytes();
    return !fileName.isEmpty() && bytes && saveDataFile(fileName, *bytes);
}

QString ResultsLog::startAfresh(const SharedState &state)
{
    const QString fileName = resultsFileName(state);
    if (!readFailed || fileName.isEmpty()) return {};
    const QString kept = setAsideDataFile(fileName, QStringLiteral(".よめない"));
    if (kept.isEmpty()) return {};
    kekka_kesu();
    // Must come before the save, which refuses while the flag is up.
    readFailed = false;
    if (kekka_hozon(state)) return kept;
    readFailed = true;
    QFile::rename(kept, fileName);
    return {};
}

} // namespace piyomoji
