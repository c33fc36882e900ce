/*
 * Copies one slot of the run, with its mark and any reading, into an entry for the answer log.
 */
#include "practice/answerrecord.h"

#include "core/resultslog.h"
#include "platform/app.h"

#include <QSysInfo>

namespace piyomoji {

void recordAnswer(App &app, int slot, bool right, const std::optional<Reading> &reading,
                  const std::optional<StrokeNote> &strokes)
{
    // The slot is checked before it indexes the arrays, and the folder is entered only once the
    // other checks pass.
    if (!app.folderWritable || slot < 0 || slot >= runLength || !app.sys.enterProgramFolder())
        return;
    AnswerEntry entry;
    entry.when = app.sys.currentDateTime();
    entry.right = right;
    entry.setFile = app.source.setFiles[size_t(slot)];
    entry.question = app.store.mondai[slot];
    entry.answer = app.store.kotae[slot];
    entry.iti = app.store.iti[slot];
    entry.mojisu = app.store.mojisu[slot];
    // A board read as the answer logs the expected text, otherwise what was seen.
    if (reading) entry.reading = reading->asAnswer ? entry.answer : reading->seen;
    if (strokes) entry.strokes = strokes->text;
    entry.pc = QSysInfo::machineHostName();
    app.answers.record(answerLogName(resultsFileName(app.state)), entry);
}

} // namespace piyomoji
