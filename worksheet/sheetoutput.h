#pragma once

#include "worksheet/sheetrow.h"

#include <QList>
#include <QString>
#include <optional>

namespace piyomoji {

class Platform;
class SheetPages;

// What the screens' print items do with a set: its sheet and answer sheet as a PDF, or on
// a printer. A set without problems makes no sheet. A failure is told in a message box.

// The problems of a set file, named bare in the program's folder, read into a store of
// their own so that the program's store stays as it is. A set that cannot be read is told
// as a practice run's start tells it, and gives nothing.
std::optional<QList<SheetProblem>> readSheetSet(Platform &sys, const QString &fileName);

// Asks where to save through the save dialog (a PDF, opened in the program's folder) and
// writes the PDF there; a failed write leaves no file behind. `title` names the sheet;
// without one, the sheet is named after the file chosen, without its extension.
void saveSheet(Platform &sys, const QList<SheetProblem> &problems,
               const std::optional<QString> &title);

// The two steps of saveSheet for any printed pages: the save dialog of a PDF, opened in the
// program's folder (the file chosen; an empty text when it was cancelled, or when the folder
// could not be entered, which is told), and the pages written to the file as a PDF titled
// `title`, a failure told.
QString choosePdfFile(Platform &sys);
void writePdfFile(Platform &sys, const SheetPages &pages, const QString &fileName,
                  const QString &title);

// The print dialog, then the pages chosen in it on the printer chosen.
void printSheet(Platform &sys, const QList<SheetProblem> &problems, const QString &title);

} // namespace piyomoji
