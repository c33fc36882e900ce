#pragma once

#include "core/resultsrecord.h"
#include "core/sharedstate.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <span>

namespace piyomoji {

// The results file of the current learner mode: "piyo2.dat" for everyone, the learner's
// name followed by ".dat" in personal mode. Empty when personal mode names no learner
// whose name can be a file's stem, so that no other file is ever touched.
QString resultsFileName(const SharedState &state);

// The table of finished runs, one record a run, held by the results screen while it is
// loaded. The log holds kensu records, records[0] to records[kensu - 1], the oldest first:
// the last is the latest run. Every record behind them is empty.
struct ResultsLog {
    static constexpr qint16 capacity = 53;  // rows of the results table under its header
    static constexpr qint16 fileLimit = 50; // records a results file holds at most

    qint16 kensu = 0;
    std::array<ResultsRecord, capacity> records;
    QString hiduke; // date of the record being added
    // The file existed but could not be read as a results file: the log stays empty and
    // is never saved over that file, so its records are not lost.
    bool readFailed = false;

    // The records the log holds, the oldest first.
    std::span<const ResultsRecord> held() const { return {records.data(), size_t(kensu)}; }
    // The latest record; nothing on an empty log.
    std::optional<ResultsRecord> last() const;
    // Holds these records, the oldest first, as many as the table has rows for.
    void hold(std::span<const ResultsRecord> kept);

    // Reads the file of the current mode into the emptied log. A missing file, or one of
    // no bytes, reads as an empty log. False when the file could not be read as a results
    // file. Cells are taken as the file holds them: the dates of older files keep the form
    // they were written in (the system's short date form of any locale: 30 Dec 2026,
    // 12/30/26, 2026/12/30).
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
