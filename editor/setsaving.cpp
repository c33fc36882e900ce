/*
 * Asks for a file name and writes a problem set under it. saveSetAs enters the program's folder,
 * sets up the caller's dialog with a check that turns down unusable names, and reports how it
 * ended.
 */
#include "editor/setsaving.h"

#include "core/setname.h"
#include "platform/platform.h"

#include <QFileInfo>

namespace piyomoji {

namespace {

// Why the save dialog refuses a name.
const QString notListed = QStringLiteral("この名前では、表紙に出てきません。\r"
                                         "「.」ではじめずに、終わりを「.kam」にしてください。");
const QString notRecordable = QStringLiteral("この名前には、成績に書けない文字"
                                             "（「\"」や絵文字など）があります。\r"
                                             "ほかの名前にしてください。");

// The name the save dialog takes: one the cover lists and the results can record whole.
bool isUsableSetFile(Platform &sys, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Listing is tested first, so a name that fails both tests gets only that reason.
    const QString why = !isListedSetFile(name)               ? notListed
                        : !isRecordableName(setNameOf(name)) ? notRecordable
                                                             : QString();
    if (why.isEmpty()) return true;
    sys.messageBox(why, QStringLiteral("エラー"), Platform::Buttons::Ok);
    return false;
}

} // namespace

SetSaving saveSetAs(Platform &sys, CommonDialog &dialog, const ProblemStore &set)
{
    if (!sys.enterProgramFolder()) return SetSaving::Failed;
    dialog.flags = CommonDialog::overwritePrompt;
    dialog.defaultExt = QStringLiteral("kam");
    // An empty name after the dialog counts as cancelled, so one left from earlier use must not
    // remain.
    dialog.fileName.clear();
    dialog.filter = QStringLiteral("漢字問題|*.kam");
    // The check stays in the caller's dialog after the return and holds sys by reference, so sys
    // must outlive its use.
    dialog.nameCheck = [&sys](const QString &path) { return isUsableSetFile(sys, path); };
    dialog.showSave();
    if (dialog.fileName.isEmpty()) return SetSaving::Cancelled;
    return set.mondai_hozon(dialog.fileName) ? SetSaving::Saved : SetSaving::Failed;
}

} // namespace piyomoji
