/*
 * Passes the properties to the platform's dialogs; showSave suggests the previous dialog's result
 * unless fileName is set anew.
 */
#include "platform/commondialog.h"

#include <QDir>

namespace piyomoji {

void CommonDialog::showOpen() { fileName = sys.openFileDialog(filter, QDir::currentPath()); }

void CommonDialog::showSave()
{
    fileName = sys.saveFileDialog(filter, defaultExt, (flags & overwritePrompt) != 0,
                                  QDir::currentPath(), fileName, nameCheck);
}

} // namespace piyomoji
