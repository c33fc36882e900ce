#pragma once

#include "core/resultslog.h"

#include <QList>
#include <QString>

namespace piyomoji {

// The archive beside a results file, its stem with ".arc" ("piyo2.arc", "たろう.arc"): the
// oldest records that a full results file moved out, so that the next run is kept. One record
// a line, its five cells in the quoted-list form of the field syntax, the oldest first:
//
//   "たろう","2026/12/20","１年","1ねん-01","70点"
//
// It is written only under the lock of its results file.

QString resultsArchiveName(const QString &resultsFile);

// Records a full file moves to its archive at a time: room for ten runs before the next move.
inline constexpr qint16 recordsMovedAside = 10;
// The most bytes an archive holds, years of a class's runs; a larger file is none the program
// wrote, and is not read.
inline constexpr qint64 resultsArchiveLimit = qint64(64) << 20;

// Moves the oldest records of a log that holds more than a file may (ResultsLog::fileLimit) to
// the end of the archive of `resultsFile`, recordsMovedAside at a time, until the rest fits.
// How many moved; 0, with the log as it was, when the archive could not be read or saved.
// The results file is saved after this: a save cut off between the two leaves the records in
// both, never in neither.
int moveOldestAside(ResultsLog &log, const QString &resultsFile);

// The archive's records, the oldest first: none where there is no archive; the lines that
// are no record are left out.
QList<ResultsRecord> readResultsArchive(const QString &resultsFile);

// Gives the latest of the archive's records that equals `record` the name and the grade: the
// record a results screen names when runs recorded meanwhile on other PCs have moved it into
// the archive. False when the archive holds no such record, or could not be saved.
bool nameInArchive(const QString &resultsFile, const ResultsRecord &record, const QString &name,
                   const QString &grade);

} // namespace piyomoji
