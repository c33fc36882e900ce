#pragma once

#include "core/reading.h"
#include "core/strokenote.h"

#include <functional>
#include <optional>

class QLabel;

namespace piyomoji {

// Reads the board as the answer and shows the reading on a label, what its strokes show on a
// second label under it, and marks on the board the strokes that line speaks of. With a
// recognizer that reads in the background, the board is read ahead each time the pen is
// lifted, so that the reading is ready, or nearly, when the child asks for it; it is used
// only while the board holds exactly the strokes it read.
class BoardReader {
public:
    using Marker = std::function<void(const Strokes &)>;

    BoardReader() = default;
    // `table` gives the stroke table the writing is judged by (none: the recognizer alone,
    // and no stroke line); `mark` marks strokes on the board, or none for an empty list.
    BoardReader(QLabel *readingLine, QLabel *strokeLine, StrokeTable table, Marker mark)
        : label(readingLine), strokeLabel(strokeLine), templates(table), marker(std::move(mark))
    {}

    // The pen was lifted from the board.
    void readAhead(Recognizer &recognizer, const Strokes &ink, QSizeF board, const QString &answer);
    // Empties the lines and the marks and shows the reading of the board, as soon as it is
    // there, if `stillWanted()` says so then.
    void show(Recognizer &recognizer, const Strokes &ink, QSizeF board, const QString &answer,
              std::function<bool()> stillWanted);
    // Empties the lines and the marks.
    void clear();
    // The reading and the stroke message shown since the latest show() or clear(); nothing
    // while they are still to come, or when there was nothing to read or say, or it was no
    // longer wanted.
    const std::optional<Reading> &shown() const { return shownReading; }
    const std::optional<StrokeNote> &shownNote() const { return shownStrokeNote; }

private:
    void startReading(Recognizer &recognizer, const WrittenAnswer &written);
    void deliver();

    QLabel *label = nullptr;
    QLabel *strokeLabel = nullptr;
    StrokeTable templates = nullptr;
    Marker marker;
    std::optional<WrittenAnswer> reading;  // what is being read, or was
    std::optional<QList<Candidates>> read; // what it read, once that came
    std::function<bool()> wanted;          // set while show() waits for the reading
    int generation = 0;                    // of the reading, so that an old one is dropped
    std::optional<Reading> shownReading;   // what the lines show since the latest show()
    std::optional<StrokeNote> shownStrokeNote;
};

// What the recognizer made of the board, for the child: "よめたよ！" in green when every
// character was read as the answer's, else "「X」に みえるよ" in red with what it looked
// like; nothing without a reading.
void showReading(QLabel *label, const std::optional<Reading> &reading);

// The stroke message: "かきじゅんも ばっちり！" in green, what went wrong in dark amber (the
// marks on the board are amber), in two lines parted between phrases where one is too
// wide for the label; nothing without a message.
void showStrokeNote(QLabel *label, const std::optional<StrokeNote> &note);

} // namespace piyomoji
