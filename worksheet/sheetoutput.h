#pragma once

#include "worksheet/sheetkind.h"
#include "worksheet/sheetrow.h"

#include <QList>
#include <QString>
#include <optional>

namespace piyomoji {

class DictionaryAccess;
class Platform;

// What the screens' print items do with sets: their sheets (the dictation sheets with their
// answer sheets, or the practice sheets) as one PDF, or on a printer. Sets without problems
// make no sheet. A failure is told in a message box.

// A set to print, by the name of its file without the extension; a set without a file has
// no name.
struct NamedSet {
    QString name;
    QList<SheetProblem> problems;
};

// How the sheets are printed, and where the dictionaries are (none: readings print as the
// questions write them, the practice sheet without them).
struct SheetOutput {
    SheetKind kind = SheetKind::Dictation;
    bool vertical = false;
    DictionaryAccess *dictionaries = nullptr;
};

// The problems of a set file, named bare in the program's folder, read into a store of
// their own so that the program's store stays as it is. A set that cannot be read is told
// as a practice run's start tells it, and gives nothing.
std::optional<QList<SheetProblem>> readSheetSet(Platform &sys, const QString &fileName);

// Asks where to save through the save dialog (a PDF, opened in the program's folder, the
// name of the set typed in) and writes the PDF there; a failed write leaves no file behind.
// Each sheet is titled after its set's name (setTitle); a set without a name after the file
// chosen, without its extension.
void saveSheets(Platform &sys, const SheetOutput &output, const QList<NamedSet> &sets);

// The print dialog, then the pages chosen in it on the printer chosen; a set without a name
// is titled かん字プリント.
void printSheets(Platform &sys, const SheetOutput &output, const QList<NamedSet> &sets);

} // namespace piyomoji
