/*
 * Both dialogs start in the process's current folder and replace fileName with their result.
 */
#include "platform/commondialog.h"

#include <QDir>

void CommonDialog::showOpen() { fileName = sys.openFileDialog(filter, QDir::currentPath()); }

void CommonDialog::showSave()
{
    // Callers set flags, defaultExt and nameCheck beforehand; showOpen ignores them.
    fileName = sys.saveFileDialog(filter, defaultExt, (flags & overwritePrompt) != 0,
                                  QDir::currentPath(), nameCheck);
}
