#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace piyomoji {

// The folder a test works in: a new temporary folder, made the working folder, since the
// program names its data files bare, relative to its folder. It goes, with everything in it,
// when `dir` is reset or the next test makes a new one. False when it could not be made or
// entered.
bool enterTemporaryFolder(std::unique_ptr<QTemporaryDir> &dir);

// Every name in the folder, hidden ones too, in order.
QStringList folderEntries(const QString &folder);

} // namespace piyomoji
