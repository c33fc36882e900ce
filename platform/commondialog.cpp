#include "commondialog.h"

#include <QDir>

void CommonDialog::ShowOpen() { FileName = sys.openFileDialog(Filter, QDir::currentPath()); }

void CommonDialog::ShowSave()
{
    FileName = sys.saveFileDialog(Filter, DefaultExt, (Flags & OverwritePrompt) != 0,
                                  QDir::currentPath(), NameCheck);
}
