#pragma once

#include "core/sharedstate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace piyomoji {

// The results file of the current learner mode: "piyo2.dat" for everyone, the learner's
// name followed by ".dat" in personal mode. Empty when personal mode names no learner
// whose name can be a file's stem, so that no other file is ever touched.
QString resultsFileName(const SharedState &state);

// The table of finished runs, one record of five text cells a run, held by the results
// screen while it is loaded. Records are numbered 1 to kensu; the last is the latest run.
struct ResultsLog {
    static constexpr qint16 capacity = 53;  // rows of the results table under its header
    static constexpr qint16 fileLimit = 50; // records a results file holds at most
    static constexpr int cells = 5;         // name, date, grade, set, points

    qint16 kensu = 0;
    std::array<std::array<QString, cells>, capacity> records;
    QString hiduke; // date of the record being added
    // The date cells of older files keep whatever form they were written in (the system's
    // short date form of any locale: 30 Dec 2026, 12/30/26, 2026/12/30): cells are read and
    // shown as the file holds them.
    // The file existed but could not be read as a results file: the log stays empty and
    // is never saved over that file, so its records are not lost.
    bool readFailed = false;

    // Cell c (1 to 5) of record i (1 to kensu).
    QString &cell(int i, int c) { return records[i - 1][c - 1]; }
    const QString &cell(int i, int c) const { return records[i - 1][c - 1]; }

    // Reads the file of the current mode into the emptied log. A missing file, or one of
    // no bytes, reads as an empty log. False when the file could not be read as a results
    // file.
    bool kekka_yomu(const SharedState &state);
    // Appends the record of the run just finished: namae, the date of now as yyyy/MM/dd
    // under every locale, the grade, naiyou and the points. A log that fills every row of the
    // table takes no more.
    void kekka_tuika(const SharedState &state, const QString &grade, const QDateTime &now);
    // Sets name and grade of the last record; nothing on an empty log.
    void kekka_kakutei(const QString &name, const QString &grade);
    // Empties every record; the file changes at the next save.
    void kekka_kesu();
    // Saves the log to the file of the current mode. A log of more than fileLimit records
    // is not saved and the file keeps what it held (true: nothing went wrong). False when
    // the save failed, when a cell cannot be written so that it reads back unchanged, or
    // when the log's read failed.
    bool kekka_hozon(const SharedState &state) const;

    // Starts a results file that could not be read afresh: the file is kept under a new
    // name beside it (its name followed by ".よめない", a number added when that is taken)
    // and the empty log is saved in its place. The name the file was kept under, or an
    // empty text when that could not be done; the file then stays where it was.
    QString startAfresh(const SharedState &state);

    // The halves of reading and saving without the file.
    bool read(QByteArrayView bytes);
    std::optional<QByteArray> fileBytes() const;
};

} // namespace piyomoji
