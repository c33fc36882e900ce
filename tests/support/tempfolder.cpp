/*
 * Gives a test its own working folder and lists folders by name; the process stays in the new
 * folder after the call.
 */
#include "tests/support/tempfolder.h"

#include <QDir>

namespace piyomoji {

bool enterTemporaryFolder(std::unique_ptr<QTemporaryDir> &dir)
{
    dir = std::make_unique<QTemporaryDir>();
    return dir->isValid() && QDir::setCurrent(dir->path());
}

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

} // namespace piyomoji
