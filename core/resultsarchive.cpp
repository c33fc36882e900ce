/*
 * Moves the oldest records of a results log into the text archive beside its file, reads them
 * back, and fills in a name and grade there. Each change builds the whole archive in memory and
 * saves it in one go, so a record that cannot be written stops the change before the file is
 * touched. The functions that write only confirm the lock of the results file; the caller must
 * already have taken it.
 */
#include "core/resultsarchive.h"

#include "core/answerlog.h"
#include "core/datafile.h"
#include "core/fields.h"
#include "core/sharelock.h"

#include <algorithm>

namespace piyomoji {

namespace {

std::optional<QByteArray> recordLine(const ResultsRecord &record)
{
    FieldWriter out;
    for (const ResultsCell cell : resultsCells) out.text(record[cell]);
    out.endLine();
    if (!out.ok()) return std::nullopt;
    return out.bytes();
}

// A line that breaks off before the last cell gives no record, rather than one with empty cells.
std::optional<ResultsRecord> parseRecordLine(QByteArrayView line)
{
    FieldReader in(line);
    ResultsRecord record;
    for (const ResultsCell cell : resultsCells) {
        const auto text = in.readText();
        if (!text) return std::nullopt;
        record[cell] = *text;
    }
    return record;
}

} // namespace

QString resultsArchiveName(const QString &resultsFile)
{
    if (resultsFile.isEmpty()) return {};
    // Only the last dot counts: "a.b.txt" becomes "a.b.arc", and a name without a dot just gets
    // the ending added.
    const qsizetype dot = resultsFile.lastIndexOf(u'.');
    return (dot < 0 ? resultsFile : resultsFile.left(dot)) + QStringLiteral(".arc");
}

int moveOldestAside(ResultsLog &log, const QString &resultsFile)
{
    const QString archive = resultsArchiveName(resultsFile);
    if (log.kensu <= ResultsLog::fileLimit || archive.isEmpty()) return 0;
    const DataFileRead file = readDataFile(archive, resultsArchiveLimit);
    // Going on here would save an archive holding just the new records over the one that could not
    // be read.
    if (file.status == DataFileRead::Status::Unreadable) return 0;
    const std::span<const ResultsRecord> held = log.held();
    qsizetype moved = 0;
    while (held.size() - size_t(moved) > size_t(ResultsLog::fileLimit)) moved += recordsMovedAside;
    // Steps of ten can overshoot the number held. Normally a log three records over the limit
    // moves ten and so has room for seven more.
    moved = std::min(moved, qsizetype(held.size()));
    QByteArray bytes = file.bytes;
    // Without this, the first record moved would join an unfinished last line and both would be
    // lost to the parser.
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += "\r\n";
    for (qsizetype i = 0; i < moved; ++i) {
        const auto line = recordLine(held[size_t(i)]);
        if (!line) return 0;
        bytes += *line;
    }
    // Not once the results file's lock went to another copy, which moves the records itself.
    if (bytes.size() > resultsArchiveLimit || !ShareLock::confirmHeld(resultsFile) ||
        !saveDataFile(archive, bytes))
        return 0;
    // Copied out first: holding them empties the records the span shows.
    const QList<ResultsRecord> kept(held.begin() + moved, held.end());
    log.hold(kept);
    return int(moved);
}

QList<ResultsRecord> readResultsArchive(const QString &resultsFile)
{
    QList<ResultsRecord> records;
    const DataFileRead file = readDataFile(resultsArchiveName(resultsFile), resultsArchiveLimit);
    for (const QByteArrayView line : splitLines(file.bytes))
        if (auto record = parseRecordLine(line)) records.append(std::move(*record));
    return records;
}

bool nameInArchive(const QString &resultsFile, const ResultsRecord &record, const QString &name,
                   const QString &grade)
{
    const QString archive = resultsArchiveName(resultsFile);
    const DataFileRead file = readDataFile(archive, resultsArchiveLimit);
    if (file.status != DataFileRead::Status::Read) return false;
    const QList<QByteArrayView> lines = splitLines(file.bytes);
    // Searched from the end, since equal records can occur more than once and the latest is meant.
    // A line that does not parse equals no record and is passed over.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (parseRecordLine(lines[i]) != record) continue;
        ResultsRecord named = record;
        named[ResultsCell::Name] = name;
        named[ResultsCell::Grade] = grade;
        const auto line = recordLine(named);
        if (!line) return false;
        // The other lines are copied as they stand, not written anew from parsed records, so lines
        // that are no record survive.
        QByteArray bytes;
        for (qsizetype j = 0; j < lines.size(); ++j)
            if (j == i)
                bytes += *line;
            else
                bytes.append(lines[j]).append("\r\n");
        return ShareLock::confirmHeld(resultsFile) && saveDataFile(archive, bytes);
    }
    return false;
}

} // namespace piyomoji
