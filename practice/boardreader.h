#pragma once

#include "core/reading.h"

#include <functional>
#include <optional>

class QLabel;

namespace piyomoji {

// Reads the board as the answer and shows the reading on a label. With a recognizer that
// reads in the background, the board is read ahead each time the pen is lifted, so that the
// reading is ready, or nearly, when the child asks for it; it is used only while the board
// holds exactly the strokes it read.
class BoardReader {
public:
    explicit BoardReader(QLabel *onto) : label(onto) {}

    // The pen was lifted from the board.
    void readAhead(Recognizer &recognizer, const Strokes &ink, QSizeF board, const QString &answer);
    // Empties the label and shows on it the reading of the board, as soon as it is there,
    // if `stillWanted()` says so then.
    void show(Recognizer &recognizer, const Strokes &ink, QSizeF board, const QString &answer,
              std::function<bool()> stillWanted);
    // The reading shown since the latest show(); nothing while it is still to come, or when
    // there was nothing to read or it was no longer wanted.
    const std::optional<Reading> &shown() const { return shownReading; }

private:
    void startReading(Recognizer &recognizer, const WrittenAnswer &written);
    void deliver();

    QLabel *label;
    std::optional<WrittenAnswer> reading;  // what is being read, or was
    std::optional<QList<Candidates>> read; // what it read, once that came
    std::function<bool()> wanted;          // set while show() waits for the reading
    std::optional<Reading> shownReading;   // what the label shows since the latest show()
    int generation = 0;                    // of the reading, so that an old one is dropped
};

// What the recognizer made of the board, for the child: "よめたよ！" in green when every
// character was read as the answer's, else "「X」に みえるよ" in red with what it looked
// like; nothing without a reading.
void showReading(QLabel *label, const std::optional<Reading> &reading);

} // namespace piyomoji
