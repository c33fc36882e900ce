#pragma once

#include "core/sharelock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace piyomoji {

// The answer log beside a results file: a line for each problem a child marked ○ or ×,
// written as the mark is given, so that a run left half-way counts too. Plain text in code
// page 932 with CR LF, each line in the quoted-list form of the field syntax:
//
//   "2026/12/20 10:00:00.000","×","1ねん-01.ka1","ヤマにのぼる","山",1,2,"出","","pc-3"
//
// when the mark was given (to the millisecond), the mark, the set's file as the cover lists
// it, the problem's question, answer, position and length, what the board read as (empty when
// it was not read), what the stroke judge found (empty where none judged) and the PC it was
// given on. The time with the PC makes every line one of its own, which moving lines to an
// archive relies on.

// One line of a log: a problem marked ○ or ×.
struct AnswerEntry {
    QDateTime when;
    bool right = false; // ○; false for ×
    QString setFile;
    QString question;
    QString answer;
    qint16 iti = 0;
    qint16 mojisu = 0;
    QString reading; // what the board read as: the answer where it read as the answer
    QString strokes; // what the stroke judge found
    QString pc;      // the host the mark was given on

    bool operator==(const AnswerEntry &) const = default;
};

// The log of a results file, its stem with ".ans": "piyo2.dat" has "piyo2.ans", a learner's
// "たろう.dat" has "たろう.ans". Another extension, not a longer stem, so that no learner's
// results file (any stem with ".dat") nor another learner's log can have its name. Empty for
// no results file.
QString answerLogName(const QString &resultsFile);
// The archive of a log's lines of one year, beside it: "piyo2.ans2026".
QString answerArchiveName(const QString &logName, int year);
// The logs in the working folder, everyone's and each learner's, by name.
QStringList answerLogsInFolder();

// A log keeps its newest keptLines lines. When more come, its oldest lines move to the archive
// of their year, at least movedTogether of them (of one year) at a time, so that the archive
// is written now and then rather than at every mark; nothing is ever dropped.
inline constexpr qsizetype keptAnswerLines = 20000;
inline constexpr qsizetype answerLinesMovedTogether = 1000;

// The longest line written (a question or a set's name far longer than any set holds is not),
// and so the most bytes a log holds; an archive holds years of a class's answers. A file larger
// than that is none the program wrote, and is not read (readDataFile).
inline constexpr qsizetype longestAnswerLine = 1024;
inline constexpr qint64 answerLogLimit = qint64(keptAnswerLines + 1) * longestAnswerLine;
inline constexpr qint64 answerArchiveLimit = qint64(256) << 20;

// How long a mark waits for its log's lock: a holder's change takes milliseconds, and the
// practice screen waits meanwhile; an answer not written then waits for the next (AnswerRecorder).
inline constexpr ShareLock::Timing answerLockTiming{
    std::chrono::milliseconds(1500), ShareLock::standard.stale, ShareLock::standard.beat};

// The line of an entry, without its line end; nothing when a text cannot be written so that it
// reads back unchanged, or the line would be longer than longestAnswerLine.
std::optional<QByteArray> answerLineBytes(const AnswerEntry &entry);
// The entry of a line; nothing for a line that is none (such a line stays in its file all the
// same). Lines that end before the reading (or what follows it) read those as empty.
std::optional<AnswerEntry> parseAnswerLine(QByteArrayView line);
// The lines of a file's bytes, without their line ends (CR LF, a lone LF or CR).
QList<QByteArrayView> splitLines(QByteArrayView bytes);

// Appends lines (each as answerLineBytes makes it) to the log under its lock, and has them on
// the disk before it returns. Only the new lines are written, after the log's own, which are
// never rewritten, except where the log would hold more lines than it keeps: then its oldest
// lines move to their archives and the log is saved whole (saveDataFile). A classroom's marks
// thus cost a line each, not the whole log. False when the lock could not be had in time or a
// file could not be read or written: the log then holds what it held (a cut-off line a kill
// left at its end is closed before the next line), and lines already put into an archive by a
// move that did not finish stay in the log too, where the next move finds them in the archive
// and does not write them again.
bool appendAnswerLines(const QString &logName, const QList<QByteArray> &lines,
                       ShareLock::Timing timing = answerLockTiming);

// The entries of a log with its archives, oldest first: the archives' (the oldest year first),
// then the log's; lines that are no entry are left out. Given `since`, only the entries of
// that day and later, and the archives only where the log does not reach back so far.
QList<AnswerEntry> readAnswerLog(const QString &logName, const QDate &since = {});

// Removes a log and its archives, under the log's lock; false when one of them is still there.
bool removeAnswerLog(const QString &logName);

// Writes the answers into their logs as the child marks them. An answer that could not be
// written (the lock held past its wait, a save that failed) waits, and goes into its log with
// the next answer for that log.
class AnswerRecorder {
public:
    void record(const QString &logName, const AnswerEntry &entry);
    // The answers waiting to be written, for all logs.
    qsizetype waiting() const;
    // Writes the answers waiting for each log now; true when none waits any more.
    bool writeWaiting();

    ShareLock::Timing timing = answerLockTiming; // how long each waits for its log's lock

private:
    QHash<QString, QList<QByteArray>> unwritten;
};

} // namespace piyomoji
