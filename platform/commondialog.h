#pragma once

#include "platform/platform.h"

#include <QString>

namespace piyomoji {

// The open and save dialogs as a screen sets them up: the properties first, then showOpen
// or showSave, which return when the dialog closes; fileName then holds the full path of
// the file chosen, or is empty when the dialog was cancelled. Both dialogs open in the
// working folder; the save dialog starts with fileName typed in, the open dialog with none.
class CommonDialog {
public:
    // flags: the save dialog asks before an existing file is replaced.
    static constexpr qint32 overwritePrompt = 2;

    explicit CommonDialog(Platform &system) : sys(system) {}

    QString filter;     // "label|patterns|label|patterns…", the first entry selected at first
    QString fileName;   // the full path chosen by the last dialog; empty when cancelled
    QString defaultExt; // added by the save dialog to a name typed without an extension
    qint32 flags = 0;   // overwritePrompt, for the save dialog
    // Asked of the file chosen in the save dialog before it closes; a name it refuses keeps
    // the dialog open. None: every name is taken.
    Platform::NameCheck nameCheck;

    void showOpen();
    void showSave();

private:
    Platform &sys;
};

} // namespace piyomoji
