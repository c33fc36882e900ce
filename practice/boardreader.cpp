/*
 * Reads the board in the background and shows the verdict, the stroke message and the marks once
 * asked. readAhead may start a reading early; show reuses it when the board and answer still
 * match, or starts another. Either way deliver runs only when both a result and a request are
 * there, whichever came first.
 */
#include "practice/boardreader.h"

#include "platform/colors.h"
#include "platform/widgets.h"

#include <QLabel>
#include <limits>
#include <utility>

namespace piyomoji {

void BoardReader::readAhead(Recognizer &recognizer, const Strokes &ink, QSizeF board,
                            const QString &answer)
{
    // Once the child has asked, the reading shown is that of the board as it was then.
    if (!recognizer.readsInBackground() || wanted) return;
    const std::optional<WrittenAnswer> written = writtenAnswer(ink, board, answer);
    if (written && written != reading) startReading(recognizer, *written);
}

void BoardReader::show(Recognizer &recognizer, const Strokes &ink, QSizeF board,
                       const QString &answer, std::function<bool()> stillWanted)
{
    clear();
    const std::optional<WrittenAnswer> written = writtenAnswer(ink, board, answer);
    wanted = written ? std::move(stillWanted) : nullptr;
    if (!written) return;
    // Three cases: a different board starts a new reading, a finished one is shown at once, and
    // one still going on is delivered by its callback because `wanted` is now set.
    if (written != reading)
        startReading(recognizer, *written);
    else if (read)
        deliver();
}

void BoardReader::startReading(Recognizer &recognizer, const WrittenAnswer &written)
{
    reading = written;
    read.reset();
    // Marks this reading as the latest. If reading 1 is still going on when reading 2 starts, its
    // result arrives with 1 against 2 and is dropped.
    const int current = ++generation;
    recognizer.recognizeLater(written.toRead(), label,
                              [this, current](const QList<Candidates> &candidates) {
                                  if (current != generation) return;
                                  read = candidates;
                                  if (wanted) deliver();
                              });
}

void BoardReader::clear()
{
    // Only what is shown is emptied: a pending request and the stored reading stay, so a result
    // may still appear afterwards.
    shownReading.reset();
    shownStrokeNote.reset();
    label->clear();
    showStrokeNote(strokeLabel, std::nullopt);
    marker({});
}

void BoardReader::deliver()
{
    // Taking the request out first means it is answered once, and lets readAhead work again. If it
    // is no longer wanted, the result stays stored for a later show.
    const std::function<bool()> stillWanted = std::exchange(wanted, nullptr);
    if (!stillWanted || !stillWanted()) return;
    const KanjiTemplates *table = templates ? &templates() : nullptr;
    shownReading = judge(*reading, *read, readingMargin, table);
    showReading(label, shownReading);
    // Without templates or a verdict there is no stroke note, and the marks below are emptied.
    shownStrokeNote =
        shownReading && table ? strokeNote(*reading, *shownReading, *table) : std::nullopt;
    showStrokeNote(strokeLabel, shownStrokeNote);
    marker(shownStrokeNote ? shownStrokeNote->marks : Strokes());
}

void showReading(QLabel *label, const std::optional<Reading> &reading)
{
    if (!reading) {
        label->clear();
        return;
    }
    if (reading->asAnswer) {
        setTextColor(label, vbColor(0x00008000));
        label->setText(QStringLiteral("よめたよ！"));
    } else {
        setTextColor(label, vbColor(0x000000FF));
        label->setText(QStringLiteral("「%1」に みえるよ").arg(reading->seen));
    }
}

namespace {

// The text in one line where it fits the width, else in two parted at the space that makes
// the longer of them shortest: a phrase is never cut in the middle.
QString inLines(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width) return text;
    QString best = text;
    int longest = std::numeric_limits<int>::max();
    // With phrases 30, 50 and 40 wide, ignoring spaces, the first break gives 90 and the second
    // 80, so the second wins. On a tie the earlier break stays; text without a space is left
    // whole.
    for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1)) {
        const int wider = std::max(metrics.horizontalAdvance(text.left(at)),
                                   metrics.horizontalAdvance(text.mid(at + 1)));
        if (wider < longest) {
            longest = wider;
            best = text.left(at) + u'\n' + text.mid(at + 1);
        }
    }
    return best;
}

} // namespace

void showStrokeNote(QLabel *label, const std::optional<StrokeNote> &note)
{
    // A screen reader reads the message in one, however it is laid out.
    label->setAccessibleName(note ? note->text : QString());
    if (!note) {
        label->clear();
        return;
    }
    setTextColor(label, note->allRight ? vbColor(0x00008000) : vbColor(0x00004090));
    // The break is worked out for the label's width and font at this moment, so a later resize
    // does not move it.
    label->setText(inLines(note->text, label->font(), label->width()));
}

} // namespace piyomoji
